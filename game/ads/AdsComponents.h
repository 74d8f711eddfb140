#pragma once
// Registers the components of the ads with the component registry, so that templates can name them. Safe to
// call more than once.
void RegisterAdsComponents();
