#include "launch/process.h"

#include <windows.h>

#include "launch/windows_process_setup.h"
#include "os/environment.h"
#include "os/windows/file_handle.h"
#include "os/windows/system_message.h"
#include "os/windows/utf16.h"

namespace velto::launch {

using os::environmentEntries;
using os::FileHandle;
using os::getEnvironmentVariable;
using os::systemMessage;
using os::toUtf16;
using os::toUtf8;
namespace {

// The child's environment block: "NAME=value" entries, each ended by a NUL, and one
// more NUL at the end.
std::wstring environmentBlock() {
    std::string systemRoot = getEnvironmentVariable("SYSTEMROOT").value_or("");
    if (systemRoot.empty()) {
        wchar_t folder[MAX_PATH];
        const UINT length = GetSystemWindowsDirectoryW(folder, MAX_PATH);
        if (length > 0 && length < MAX_PATH)
            systemRoot = toUtf8(std::wstring_view(folder, length));
    }
    std::wstring block;
    for (const std::string& entry : adjustWindowsEnvironment(environmentEntries(), systemRoot)) {
        block += toUtf16(entry);
        block += L'\0';
    }
    if (block.empty())
        block += L'\0';
    block += L'\0';
    return block;
}

// Inheritable copies of the program's standard handles, for the child, and the list
// that limits what the child inherits to exactly these.
class InheritedStandardHandles {
  public:
    InheritedStandardHandles() {
        const DWORD which[] = {STD_INPUT_HANDLE, STD_OUTPUT_HANDLE, STD_ERROR_HANDLE};
        for (int i = 0; i < 3; ++i) {
            const HANDLE own = GetStdHandle(which[i]);
            HANDLE copy = nullptr;
            if (own != nullptr && own != INVALID_HANDLE_VALUE &&
                DuplicateHandle(GetCurrentProcess(), own, GetCurrentProcess(), &copy, 0, TRUE,
                                DUPLICATE_SAME_ACCESS)) {
                copies_[i] = copy;
                list_[count_++] = copy;
            } else {
                copies_[i] = own; // nothing to inherit: the child gets what the program has
            }
        }
        SIZE_T size = 0;
        InitializeProcThreadAttributeList(nullptr, 1, 0, &size);
        attributeBuffer_.resize(size);
        attributes_ = reinterpret_cast<LPPROC_THREAD_ATTRIBUTE_LIST>(attributeBuffer_.data());
        if (!InitializeProcThreadAttributeList(attributes_, 1, 0, &size)) {
            attributes_ = nullptr;
            return;
        }
        if (count_ > 0 &&
            !UpdateProcThreadAttribute(attributes_, 0, PROC_THREAD_ATTRIBUTE_HANDLE_LIST, list_,
                                       count_ * sizeof(HANDLE), nullptr, nullptr)) {
            DeleteProcThreadAttributeList(attributes_);
            attributes_ = nullptr;
        }
    }
    ~InheritedStandardHandles() {
        if (attributes_ != nullptr)
            DeleteProcThreadAttributeList(attributes_);
        for (std::size_t i = 0; i < count_; ++i)
            CloseHandle(list_[i]);
    }
    InheritedStandardHandles(const InheritedStandardHandles&) = delete;
    InheritedStandardHandles& operator=(const InheritedStandardHandles&) = delete;

    void fill(STARTUPINFOEXW& startup) const {
        startup.StartupInfo.dwFlags |= STARTF_USESTDHANDLES;
        startup.StartupInfo.hStdInput = copies_[0];
        startup.StartupInfo.hStdOutput = copies_[1];
        startup.StartupInfo.hStdError = copies_[2];
        startup.lpAttributeList = attributes_;
    }

  private:
    HANDLE copies_[3]{};
    HANDLE list_[3]{};
    std::size_t count_ = 0;
    std::string attributeBuffer_;
    LPPROC_THREAD_ATTRIBUTE_LIST attributes_ = nullptr;
};

// While the child runs, Ctrl+C and Ctrl+Break reach every process on the console. They
// are the child's to act on: this process lets them pass and waits for the child as
// usual. A handler, unlike ignoring the events altogether, is not inherited.
BOOL WINAPI letTheChildHandleInterrupts(DWORD event) {
    return event == CTRL_C_EVENT || event == CTRL_BREAK_EVENT ? TRUE : FALSE;
}

class InterruptsSetAside {
  public:
    InterruptsSetAside() { SetConsoleCtrlHandler(letTheChildHandleInterrupts, TRUE); }
    ~InterruptsSetAside() { SetConsoleCtrlHandler(letTheChildHandleInterrupts, FALSE); }
    InterruptsSetAside(const InterruptsSetAside&) = delete;
    InterruptsSetAside& operator=(const InterruptsSetAside&) = delete;
};

} // namespace

ProcessEnd startAndWait(const std::string& path, const ProgramCall& call) {
    const std::wstring applicationName = toUtf16(path);
    std::wstring commandLine = toUtf16(windowsCommandLine(call));
    std::wstring environment = environmentBlock();

    // The child shares the program's console and its standard input, output and error;
    // it starts in the current directory. A batch file is started the same way: the
    // system runs it through cmd.exe itself.
    const InheritedStandardHandles handles;
    const InterruptsSetAside interrupts;
    STARTUPINFOEXW startup{};
    startup.StartupInfo.cb = sizeof startup;
    handles.fill(startup);
    PROCESS_INFORMATION child{};
    if (!CreateProcessW(applicationName.c_str(), commandLine.data(), nullptr, nullptr, TRUE,
                        CREATE_UNICODE_ENVIRONMENT | EXTENDED_STARTUPINFO_PRESENT,
                        environment.data(), nullptr, &startup.StartupInfo, &child))
        return {ProcessEnd::Kind::StartRefused, 0, systemMessage(GetLastError())};
    CloseHandle(child.hThread);
    const FileHandle process(child.hProcess);

    if (WaitForSingleObject(process.get(), INFINITE) != WAIT_OBJECT_0)
        return {ProcessEnd::Kind::WaitFailed, 0, systemMessage(GetLastError())};
    DWORD exitCode = 0;
    if (!GetExitCodeProcess(process.get(), &exitCode))
        return {ProcessEnd::Kind::WaitFailed, 0, systemMessage(GetLastError())};
    return {ProcessEnd::Kind::Exited, exitCode, {}};
}

} // namespace velto::launch
