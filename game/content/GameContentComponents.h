#pragma once
// Registers the content-delivery components (the level-content downloader) with the template registry, so
// that the services scene can name them. Safe to call more than once.
void RegisterGameContentComponents();
