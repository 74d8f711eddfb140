#pragma once
// The offers' components that templates name (the popups' views, their spinners and widgets, the
// idle-player panel and the in-level remove-ads button), and the contracts through which the areas below the
// ads reach the offers (the settings popup's actions) and the ads
// manager's ad-free check.
void RegisterAdsOffersComponents();
void InstallAdsOffersContracts();
