#pragma once
// One save found on the cloud saved-games service.
#include <memory>

#include "engine/base/DateTime.h"

struct SaveInfo {
    int ID = 0;                     // device save id from the file's description
    int Level = 0;                  // achieved level from the file's description
    engine::DateTime SaveDate;      // the file's last-modified time as the service reports it
    std::shared_ptr<void> MetaData; // the service's handle of the opened file, used by a restore
};
