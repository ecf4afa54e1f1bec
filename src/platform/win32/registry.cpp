/*
 * Reads and writes string values under HKEY_CURRENT_USER and serialises recording runs with a
 * session mutex. Key owns each opened HKEY so every path, throws included, closes it; Create opens
 * or makes a key with full access for CreateKey and SetString. QueryValue gives nullopt for a
 * missing or unreadable key or value, a value typed Other for non-string data, and otherwise the
 * text. TakeTurn returns an object whose destruction releases the mutex, so the caller holds its
 * turn for that object's lifetime.
 */
#include "platform/registry.h"

#include <vector>

#include "platform/errors.h"
#include "platform/win32/wide.h"

namespace tw {
namespace {

class Key {
 public:
  Key() = default;
  ~Key() {
    if (handle_ != nullptr) RegCloseKey(handle_);
  }
  Key(const Key&) = delete;
  Key& operator=(const Key&) = delete;
  // Hands the handle slot to RegCreateKeyExW or RegOpenKeyExW, so it is meant for a Key that holds
  // no handle yet.
  HKEY* out() { return &handle_; }
  HKEY get() const { return handle_; }

 private:
  HKEY handle_ = nullptr;
};

bool Create(const std::string& key, Key& opened) {
  return RegCreateKeyExW(HKEY_CURRENT_USER, Widen(key).c_str(), 0, nullptr, REG_OPTION_NON_VOLATILE, KEY_ALL_ACCESS,
                         nullptr, opened.out(), nullptr) == ERROR_SUCCESS;
}

class WindowsRegistry : public Registry {
 public:
  void CreateKey(const std::string& key) override {
    Key opened;
    if (!Create(key, opened)) throw PlatformError("Failed to create key " + key);
  }

  std::optional<Value> QueryValue(const std::string& key, const std::string& name) override {
    Key opened;
    // A key that cannot be opened reads like a missing one.
    if (RegOpenKeyExW(HKEY_CURRENT_USER, Widen(key).c_str(), 0, KEY_READ, opened.out()) != ERROR_SUCCESS)
      return std::nullopt;
    const std::wstring wideName = Widen(name);
    DWORD type = 0;
    DWORD size = 0;
    if (RegQueryValueExW(opened.get(), wideName.c_str(), nullptr, &type, nullptr, &size) != ERROR_SUCCESS)
      return std::nullopt;
    // The first query learns only the type and size; non-string data is reported as Other without
    // being read.
    if (type != REG_SZ && type != REG_EXPAND_SZ) return Value{ValueType::Other, {}};
    std::vector<wchar_t> data;
    LSTATUS status = ERROR_MORE_DATA;
    // The value may grow between queries; ERROR_MORE_DATA brings a new size and the buffer is
    // rebuilt. For example, 10 stored bytes give 5+2=7 slots, of which 6 (12 bytes) are offered,
    // so the last slot always stays a NUL.
    while (status == ERROR_MORE_DATA) {
      // Room for a terminating NUL the stored data may lack.
      data.assign(size / sizeof(wchar_t) + 2, L'\0');
      size = static_cast<DWORD>((data.size() - 1) * sizeof(wchar_t));
      status =
          RegQueryValueExW(opened.get(), wideName.c_str(), nullptr, &type, reinterpret_cast<BYTE*>(data.data()), &size);
    }
    if (status != ERROR_SUCCESS) return std::nullopt;
    // The type is checked again, because it may have changed between the two queries.
    if (type != REG_SZ && type != REG_EXPAND_SZ) return Value{ValueType::Other, {}};
    // The text ends at the first NUL, as every reader of the value sees it.
    const std::wstring text(data.data());
    return Value{type == REG_EXPAND_SZ ? ValueType::ExpandString : ValueType::String, Narrow(text)};
  }

  std::unique_ptr<Turn> TakeTurn() override {
    // A mutex of the user's log-on session: the wizard's runs for this user.
    struct MutexTurn : Turn {
      explicit MutexTurn(HANDLE mutex) : mutex(mutex) {}
      ~MutexTurn() override {
        ReleaseMutex(mutex);
        CloseHandle(mutex);
      }
      HANDLE mutex;
    };
    const HANDLE mutex = CreateMutexW(nullptr, FALSE, L"Local\\TellwickEasySetup.Recording");
    if (mutex == nullptr)
      throw PlatformError("The settings cannot be locked for recording: " + SystemMessage(GetLastError()));
    // An owner that ended without releasing it leaves it abandoned, and ours.
    const DWORD waited = WaitForSingleObject(mutex, 30000);
    if (waited != WAIT_OBJECT_0 && waited != WAIT_ABANDONED) {
      CloseHandle(mutex);
      throw PlatformError("The settings cannot be locked for recording: another run keeps them locked");
    }
    return std::make_unique<MutexTurn>(mutex);
  }

  void SetString(const std::string& key, const std::string& name, const std::string& value) override {
    Key opened;
    if (!Create(key, opened)) throw PlatformError("Failed to create key " + key);
    const std::wstring text = Widen(value);
    // The byte count includes the terminating NUL; for "ab" that is (2+1)*2 = 6 bytes.
    const auto bytes = static_cast<DWORD>((text.size() + 1) * sizeof(wchar_t));
    if (RegSetValueExW(opened.get(), Widen(name).c_str(), 0, REG_SZ, reinterpret_cast<const BYTE*>(text.c_str()),
                       bytes) != ERROR_SUCCESS)
      throw PlatformError("Failed to set data for '" + name + "'");
  }
};

}  // namespace

std::unique_ptr<Registry> OpenCurrentUserRegistry() { return std::make_unique<WindowsRegistry>(); }

}  // namespace tw
