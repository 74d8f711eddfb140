#pragma once
// Registers the components of the cross-promotion that view templates name.
void RegisterCrossPromoComponents();
