// Creating controls by class id: the registry names the library, the
// library's class factory makes the instance. Libraries that made a control
// stay loaded for the life of the process, because their code runs behind
// every widget and object they hand out.
#include "platform/com/host.h"

#include <dlfcn.h>

#include <map>
#include <mutex>

#include "platform/registry/registry.h"

namespace platform::com {
namespace {

namespace reg = platform::registry;

// dlopen's own text for the last failure of this thread.
std::string LoaderError() {
  const char* text = dlerror();
  return text ? text : "unknown loader error";
}

// Loads a library once per process; later calls give the same handle.
// Throws ComError when it will not load.
void* LoadKept(const std::string& path) {
  static std::mutex mutex;
  static std::map<std::string, void*> loaded;
  const std::lock_guard lock(mutex);
  if (auto it = loaded.find(path); it != loaded.end()) return it->second;
  void* handle = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
  if (!handle) throw ComError(CLASS_E_CLASSNOTAVAILABLE, "cannot load " + path + ": " + LoaderError());
  loaded.emplace(path, handle);
  return handle;
}

std::string ServerPath(const Guid& clsid) {
  const std::string key = "CLSID\\" + clsid.ToString() + "\\InprocServer32";
  std::optional<std::string> path;
  try {
    path = reg::GetString(reg::Root::ClassesRoot, key, "");
  } catch (const reg::RegistryError& error) {
    throw ComError(CLASS_E_CLASSNOTAVAILABLE, error.what());
  }
  if (!path || path->empty()) throw ComError(CLASS_E_CLASSNOTAVAILABLE, "class " + clsid.ToString() + " is not registered");
  return *path;
}

}  // namespace

std::unique_ptr<Control> CreateControl(const Guid& clsid, const ControlSite& site) {
  const std::string path = ServerPath(clsid);
  void* library = LoadKept(path);
  const auto getClassObject = reinterpret_cast<DllGetClassObjectFn>(dlsym(library, "DllGetClassObject"));
  if (!getClassObject) throw ComError(CLASS_E_CLASSNOTAVAILABLE, path + " has no DllGetClassObject");
  ClassFactory* factory = nullptr;
  const HRESULT result = getClassObject(&clsid, &factory);
  if (result != S_OK || !factory) {
    throw ComError(CLASS_E_CLASSNOTAVAILABLE, path + " has no class " + clsid.ToString());
  }
  std::unique_ptr<Control> control;
  try {
    control = factory->CreateInstance(site);
  } catch (const ComError&) {
    throw;
  } catch (const std::exception& error) {
    throw ComError(E_FAIL, "cannot create " + clsid.ToString() + ": " + error.what());
  }
  if (!control) throw ComError(E_FAIL, "cannot create " + clsid.ToString());
  return control;
}

std::optional<HRESULT> CallRegistrationExport(const std::string& libraryPath, const char* exportName,
                                              std::string* loadError) {
  if (loadError) loadError->clear();
  void* library = dlopen(libraryPath.c_str(), RTLD_NOW | RTLD_LOCAL);
  if (!library) {
    const std::string text = LoaderError();
    if (loadError) *loadError = text;
    return std::nullopt;
  }
  std::optional<HRESULT> result;
  if (const auto function = reinterpret_cast<DllRegisterServerFn>(dlsym(library, exportName))) result = function();
  // A library that also made controls keeps its other reference (LoadKept).
  dlclose(library);
  return result;
}

}  // namespace platform::com
