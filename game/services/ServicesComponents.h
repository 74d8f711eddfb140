#pragma once
// Registers the components of the analytics and consent services (the game-event manager, its backend and
// the milestone-events handler) with the template registry, so that the services scene can name them. Safe
// to call more than once.
void RegisterServicesComponents();
