/*
 * Enters the object in EscapeManager's list and takes it out again, with the opt-out flag exposed
 * as a field.
 */
#include "core/input/EscapeReactObjAbstract.h"

#include "core/input/EscapeManager.h"
#include "engine/core/Template.h"

void EscapeReactObjAbstract::RegisterForEscape() {
    if (!mDontRegisterForEscape) {
        EscapeManager::Register(this);
    }
}

void EscapeReactObjAbstract::UnRegisterForEscape() {
    // Ignores the flag, so an object that opted out after registering is still removed.
    EscapeManager::Unregister(this);
}

void EscapeReactObjAbstract::VisitFields(engine::FieldVisitor& v) {
    v.Field("mDontRegisterForEscape", mDontRegisterForEscape);
}
