#pragma once
// An asynchronous bundle open (Bundle::OpenAsync): the file is read, checked against its manifest and
// validated on the worker pool; the Bundle is made on the main thread.
#include <memory>

#include "engine/content/AsyncOperation.h"

namespace engine {

class Bundle;

class BundleOpenOperation final : public AsyncOperation {
public:
    BundleOpenOperation() = default;
    // The opened bundle; null while running and when the open failed.
    const std::shared_ptr<Bundle>& GetBundle() const { return m_bundle; }

private:
    friend class Bundle;
    std::shared_ptr<Bundle> m_bundle;
};

} // namespace engine
