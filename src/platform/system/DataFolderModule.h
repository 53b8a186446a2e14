#pragma once

#include <string>
#include <utility>

#include "platform/core/Engine.h"

namespace engine {

/// The application's persistent data folder, for the scene objects that keep files there.
class DataFolderModule : public EngineModule {
public:
    /// `folder` as DataFolder gives it; empty when there is none, and then nothing is kept on disk.
    explicit DataFolderModule(std::string folder) : path(std::move(folder)) {}
    const std::string& Path() const { return path; }

private:
    std::string path;
};

} // namespace engine
