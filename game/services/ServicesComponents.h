#pragma once
// Registers the components of the analytics, notification and consent services with the template registry,
// so that the services scene and the view templates can name them. Safe to call more than once.
void RegisterServicesComponents();
// What the services do when the application has loaded, before the first scene: the events service is
// activated (once per process; later calls do nothing).
void ActivateServicesAtLoad();
// Back to a fresh process for every service of this area and the vendor stand-ins behind them (tests).
void ResetServicesForTests();
