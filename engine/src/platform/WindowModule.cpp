#include <dlfcn.h>
#include <fmt/format.h>

#include <filesystem>

#include "engine/Window.hpp"

namespace engine {

namespace {
constexpr const char* kModuleName = "dreadkin-window.so";
// What the module exports: the windowed set over a runtime, or null with the reason.
using OpenFunction = Window* (*)(Runtime&, const WindowOptions&, std::string&);
}  // namespace

std::unique_ptr<Window> OpenWindow(Runtime& runtime, const WindowOptions& options, std::string& error) {
    std::error_code ignored;
    const std::filesystem::path executable = std::filesystem::read_symlink("/proc/self/exe", ignored);
    const std::string path = (executable.parent_path() / kModuleName).string();
    // Never unloaded: the window's code must stay while anything it made may still run.
    void* module = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!module) {
        error = fmt::format("the windowed set cannot be loaded: {}", dlerror());
        return nullptr;
    }
    auto open = reinterpret_cast<OpenFunction>(dlsym(module, "DreadkinOpenWindow"));
    if (!open) {
        error = fmt::format("{} has no windowed set", path);
        return nullptr;
    }
    return std::unique_ptr<Window>(open(runtime, options, error));
}

}  // namespace engine
