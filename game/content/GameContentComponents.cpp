/*
 * Binds the name "DLCLoader" to the loader class in the template registry.
 */
#include "content/GameContentComponents.h"

#include "content/DLCLoader.h"
#include "engine/core/Template.h"

void RegisterGameContentComponents() {
    engine::ComponentRegistry::Register<quillmoor::content::DLCLoader>("DLCLoader");
}
