#include "platform/movie_module.h"

#include <dlfcn.h>
#include <unistd.h>

#include <memory>
#include <utility>

namespace hotaru {
namespace {

struct LoadedModule {
  std::string path;
  bool tried = false;
  MovieModuleEntry open = nullptr;
  std::string failure;  // why the module cannot be used
};

void Load(LoadedModule &module) {
  module.tried = true;
  // The module stays loaded until the process ends: decoders it made may outlive the opener.
  void *handle = dlopen(module.path.c_str(), RTLD_NOW | RTLD_LOCAL);
  if (!handle) {
    const char *why = dlerror();
    module.failure =
        "cannot play without the movie module (" + std::string(why ? why : module.path) + ")";
    return;
  }
  module.open = reinterpret_cast<MovieModuleEntry>(dlsym(handle, kMovieModuleEntry));
  if (!module.open)
    module.failure = "cannot play without the movie module (" + module.path + " is not one)";
}

}  // namespace

MovieOpener MovieModuleOpener(std::string modulePath) {
  auto module = std::make_shared<LoadedModule>();
  module->path = std::move(modulePath);
  return [module](const std::string &nativePath, uint64_t offset, uint64_t size,
                  std::string *error) -> std::unique_ptr<MovieDecoder> {
    if (!module->tried) Load(*module);
    if (!module->open) {
      *error = module->failure;
      return nullptr;
    }
    return std::unique_ptr<MovieDecoder>(module->open(nativePath.c_str(), offset, size, error));
  };
}

std::string ProgramFolder() {
  std::string path(4096, '\0');
  const ssize_t n = readlink("/proc/self/exe", path.data(), path.size());
  if (n <= 0 || static_cast<size_t>(n) >= path.size()) return {};
  path.resize(static_cast<size_t>(n));
  return path.substr(0, path.rfind('/'));
}

std::string MovieModulePath(const std::string &programFolder,
                            const std::string &moduleFromProgram) {
  const std::string beside = programFolder + "/" + kMovieModuleFileName;
  if (access(beside.c_str(), F_OK) == 0) return beside;
  return programFolder + "/" + moduleFromProgram + "/" + kMovieModuleFileName;
}

}  // namespace hotaru
