/*
 * Creates, finds and removes the Windows network share of a folder, and reads the computer's name.
 * AddShare first adds an inherited access entry to the folder itself through GrantFolder, then
 * builds the share's security descriptor from SDDL and calls NetShareAdd. Both entries name the
 * same group, chosen by GuestOnly: Builtin Guests when the registry forces network logons to
 * guest, else Authenticated Users. The netapi32 functions are loaded from the system folder on
 * first use and kept in function-local statics. Failures become PlatformError texts that carry the
 * status code and its message, taken from netmsg.dll for the NERR range.
 */
#include "platform/shares.h"

// clang-format off
#include <windows.h>
#include <lm.h>  // needs windows.h first
#include <aclapi.h>
#include <sddl.h>
// clang-format on

#include <optional>

#include "platform/errors.h"
#include "platform/win32/system_library.h"
#include "platform/win32/wide.h"

namespace tw {
namespace {

// The network errors (NERR_*) have their texts in netmsg.dll, not with the
// system's.
std::string NetworkMessage(NET_API_STATUS code) {
  // Only codes in the NERR range have texts in netmsg.dll; any other code goes straight to the
  // system's message table.
  if (code >= NERR_BASE && code <= MAX_NERR) {
    // Loaded as a data file, only its message resources are used and none of its code runs; the
    // search is limited to System32.
    if (HMODULE netmsg =
            LoadLibraryExW(L"netmsg.dll", nullptr, LOAD_LIBRARY_AS_DATAFILE | LOAD_LIBRARY_SEARCH_SYSTEM32)) {
      wchar_t* buffer = nullptr;
      const DWORD n =
          FormatMessageW(FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_HMODULE | FORMAT_MESSAGE_IGNORE_INSERTS,
                         netmsg, code, 0, reinterpret_cast<wchar_t*>(&buffer), 0, nullptr);
      // FormatMessageW returns 0 on failure and allocates nothing, so the text stays empty and the
      // system text is used below.
      std::wstring text = n ? std::wstring(buffer, n) : std::wstring();
      if (buffer) LocalFree(buffer);
      FreeLibrary(netmsg);
      while (!text.empty() && (text.back() == L'\n' || text.back() == L'\r' || text.back() == L'.')) text.pop_back();
      // The trailing line breaks and period are stripped so the callers can put the text inside
      // their own parentheses and sentence, for example "Text.\r\n" becomes "Text".
      if (!text.empty()) return Narrow(text);
    }
  }
  return SystemMessage(code);
}

std::string FailureReason(NET_API_STATUS code, const ShareSettings& settings) {
  // Every case below puts this part, such as "(error N: text)", just before its own closing
  // period.
  const std::string error = "(error " + std::to_string(code) + ": " + NetworkMessage(code) + ")";
  switch (code) {
    case ERROR_ACCESS_DENIED:
      return "Creating a network share needs an administrator's rights, which this step did not have " + error + ".";
    case NERR_UnknownDevDir: return "The folder does not exist on this computer " + error + ".";
    // The name comes from the settings, so the person sees which share blocks the new one.
    case NERR_DuplicateShare:
      return "A share named \"" + settings.name +
             "\" already exists and could not be replaced. An administrator can remove it under Shared Folders in "
             "Computer Management " +
             error + ".";
    // These three codes all mean the sharing service did not take the request, so they share one
    // hint.
    case ERROR_NOT_SUPPORTED:
    case NERR_ServerNotStarted:
    case RPC_S_SERVER_UNAVAILABLE:
      return "The system's network sharing service refused to create the share " + error +
             ". Check that file and printer sharing is turned on for this computer.";
    default: return "Windows could not create the share " + error + ".";
  }
}

// Who reaches a peer-to-peer host's share. With password-protected sharing,
// Windows' default, a workstation's person signs in with an account of this
// computer and counts among the Authenticated Users; where this computer
// makes every network logon its guest ("guest only"), they come as Guests.
bool GuestOnly() {
  // A key that cannot be opened counts as not guest-only, so the Authenticated Users entry is
  // used.
  HKEY lsa = nullptr;
  if (RegOpenKeyExW(HKEY_LOCAL_MACHINE, L"SYSTEM\\CurrentControlSet\\Control\\Lsa", 0, KEY_QUERY_VALUE, &lsa) !=
      ERROR_SUCCESS)
    return false;
  DWORD value = 0;
  DWORD size = sizeof value;
  DWORD type = 0;
  const bool read =
      RegQueryValueExW(lsa, L"forceguest", nullptr, &type, reinterpret_cast<BYTE*>(&value), &size) == ERROR_SUCCESS;
  RegCloseKey(lsa);
  // A missing value, a value of another type or any number other than 1 all mean
  // password-protected sharing.
  return read && type == REG_DWORD && value == 1;
}

// Read, write, execute and delete: the share's "Change" and the folder's
// "Modify". Without a security descriptor Windows gives a new share
// Everyone: Read, and the workstations could not write the database.
constexpr const wchar_t* kChange = L"0x1301bf";

// "BG" and "AU" are the SDDL aliases of Builtin Guests and Authenticated Users.
std::wstring Trustee() { return GuestOnly() ? L"BG" : L"AU"; }
std::wstring ShareSddl(const std::wstring& trustee) {
  // For "AU" this gives "D:(A;;0x1301bf;;;AU)": a DACL with a single allow entry, so nobody else
  // can reach the share.
  return L"D:(A;;" + std::wstring(kChange) + L";;;" + trustee + L")";
}
// Inherited by the folders and files created in the data folder.
std::wstring FolderAceSddl(const std::wstring& trustee) {
  // OICI makes the entry inherited by both files and subfolders; the text is used only in
  // messages.
  return L"(A;OICI;" + std::wstring(kChange) + L";;;" + trustee + L")";
}

// Owns a buffer that the SID, SDDL and security APIs allocate with LocalAlloc and frees it when it
// leaves scope.
struct LocalMemory {
  void* memory = nullptr;
  ~LocalMemory() {
    if (memory) LocalFree(memory);
  }
};

// Adds the entry to the folder's own ones; Windows passes it on to what is
// in the folder, which the wizard made sure is Tellwick's own.
void GrantFolder(const std::wstring& folder, const std::wstring& trustee) {
  LocalMemory sid;
  // The trustee string is an SDDL alias, which this call turns into a SID.
  if (!ConvertStringSidToSidW(trustee.c_str(), &sid.memory))
    throw PlatformError("Windows could not name the account group " + Narrow(trustee) + ": " +
                        SystemMessage(GetLastError()) + ".");
  PACL oldDacl = nullptr;
  LocalMemory descriptor;
  // oldDacl points into the descriptor buffer, so descriptor must stay alive until
  // SetEntriesInAclW has used it.
  DWORD status = GetNamedSecurityInfoW(folder.c_str(), SE_FILE_OBJECT, DACL_SECURITY_INFORMATION, nullptr, nullptr,
                                       &oldDacl, nullptr, &descriptor.memory);
  EXPLICIT_ACCESS_W access{};
  access.grfAccessPermissions = FILE_GENERIC_READ | FILE_GENERIC_WRITE | FILE_GENERIC_EXECUTE | DELETE;
  access.grfAccessMode = GRANT_ACCESS;
  // Both files and subfolders inherit the entry, so the database files created later get it too.
  access.grfInheritance = SUB_CONTAINERS_AND_OBJECTS_INHERIT;
  access.Trustee.TrusteeForm = TRUSTEE_IS_SID;
  access.Trustee.TrusteeType = TRUSTEE_IS_WELL_KNOWN_GROUP;
  access.Trustee.ptstrName = static_cast<LPWSTR>(sid.memory);
  LocalMemory newDacl;
  // Each step runs only when the one before succeeded, so a single status and message cover all
  // three calls.
  if (status == ERROR_SUCCESS) status = SetEntriesInAclW(1, &access, oldDacl, reinterpret_cast<PACL*>(&newDacl.memory));
  // Only the DACL is written; the owner, group and SACL are left as they are.
  if (status == ERROR_SUCCESS)
    status = SetNamedSecurityInfoW(const_cast<wchar_t*>(folder.c_str()), SE_FILE_OBJECT, DACL_SECURITY_INFORMATION,
                                   nullptr, nullptr, static_cast<PACL>(newDacl.memory), nullptr);
  if (status != ERROR_SUCCESS)
    throw PlatformError("The workstations could not be given access to the data folder " + Narrow(folder) + " (error " +
                        std::to_string(status) + ": " + SystemMessage(status) + ").");
}

class WindowsShares : public ShareService {
 public:
  // Errors from widening or from loading are swallowed; when NetShareDel cannot be loaded, nothing
  // happens.
  void DeleteShare(const std::string& name) noexcept override {
    try {
      std::wstring wideName = Widen(name);
      static const auto netShareDel = SystemFunction<decltype(NetShareDel)>(L"netapi32.dll", "NetShareDel");
      if (netShareDel) netShareDel(nullptr, wideName.data(), 0);
    } catch (...) {
      // Removing is best effort: the share is created anew right after.
    }
  }

  std::string AddShare(const ShareSettings& settings) override {
    std::wstring name = Widen(settings.name);
    std::wstring remark = Widen(settings.remark);
    std::wstring path = Widen(settings.folder);
    const std::wstring trustee = Trustee();
    // The folder is granted before the share is made, so a failing NetShareAdd leaves the grant in
    // place; the error text below reports it.
    GrantFolder(path, trustee);
    const std::string granted = Narrow(FolderAceSddl(trustee)) + " on " + settings.folder;
    const std::wstring sddl = ShareSddl(trustee);
    LocalMemory descriptor;
    if (!ConvertStringSecurityDescriptorToSecurityDescriptorW(sddl.c_str(), SDDL_REVISION_1, &descriptor.memory,
                                                              nullptr))
      throw PlatformError("Windows could not read the share's permissions " + Narrow(sddl) + ": " +
                          SystemMessage(GetLastError()) + ".");
    SHARE_INFO_502 info{};
    // The structure points into the wide strings' buffers, so they must live until NetShareAdd
    // returns.
    info.shi502_netname = name.data();
    info.shi502_type = STYPE_DISKTREE;
    info.shi502_remark = remark.data();
    info.shi502_permissions = settings.permissions;
    // Any negative maxUses, such as -1, means no limit on connections.
    info.shi502_max_uses = settings.maxUses < 0 ? SHI_USES_UNLIMITED : static_cast<DWORD>(settings.maxUses);
    info.shi502_path = path.data();
    info.shi502_security_descriptor = descriptor.memory;
    DWORD badParameter = 0;
    static const auto netShareAdd = SystemFunction<decltype(NetShareAdd)>(L"netapi32.dll", "NetShareAdd");
    // Level 502 is the one that carries a security descriptor.
    const NET_API_STATUS status = netShareAdd ? netShareAdd(nullptr, 502, reinterpret_cast<BYTE*>(&info), &badParameter)
                                              : static_cast<NET_API_STATUS>(GetLastError());
    if (status != NERR_Success)
      throw PlatformError(FailureReason(status, settings) + "\n\nThe share was to have the permissions " +
                          Narrow(sddl) + "; the data folder was given " + granted + ".");
    // The caller gets the folder entry's SDDL and the folder, for example "(A;OICI;...;;;AU) on
    // D:\Data".
    return granted;
  }

  std::optional<ShareInfo> FindShare(const std::string& name) override {
    std::wstring wideName = Widen(name);
    static const auto getInfo = SystemFunction<decltype(NetShareGetInfo)>(L"netapi32.dll", "NetShareGetInfo");
    static const auto freeBuffer = SystemFunction<decltype(NetApiBufferFree)>(L"netapi32.dll", "NetApiBufferFree");
    if (!getInfo || !freeBuffer)
      throw PlatformError("Windows' network functions could not be loaded: " + SystemMessage(GetLastError()) + ".");
    BYTE* buffer = nullptr;
    const NET_API_STATUS status = getInfo(nullptr, wideName.data(), 502, &buffer);
    // A share that does not exist is an ordinary answer, not an error.
    if (status == NERR_NetNameNotFound) return std::nullopt;
    if (status != NERR_Success)
      throw PlatformError("Windows could not tell whether the share \"" + name + "\" exists (error " +
                          std::to_string(status) + ": " + NetworkMessage(status) + ").");
    const auto* info = reinterpret_cast<const SHARE_INFO_502*>(buffer);
    // The permissions keep this placeholder unless the share has a descriptor whose DACL converts
    // to SDDL.
    ShareInfo share{info->shi502_path ? Narrow(info->shi502_path) : std::string(), "no security descriptor"};
    LocalMemory text;
    if (info->shi502_security_descriptor &&
        ConvertSecurityDescriptorToStringSecurityDescriptorW(info->shi502_security_descriptor, SDDL_REVISION_1,
                                                             DACL_SECURITY_INFORMATION,
                                                             reinterpret_cast<LPWSTR*>(&text.memory), nullptr))
      share.permissions = Narrow(static_cast<const wchar_t*>(text.memory));
    // The path and permissions have been copied into std::strings by now, so the NetApi buffer can
    // be released.
    freeBuffer(buffer);
    return share;
  }
};

}  // namespace

// The argument is not used on Windows.
std::unique_ptr<ShareService> CreateShareService(const std::string&) { return std::make_unique<WindowsShares>(); }

std::string ReadComputerName() {
  wchar_t name[16];
  DWORD length = 16;
  // On failure, such as a name longer than the 16-character buffer holds, the result is empty; on
  // success length excludes the terminator.
  if (!GetComputerNameW(name, &length)) return {};
  return Narrow(std::wstring(name, length));
}

}  // namespace tw
