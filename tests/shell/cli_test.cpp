// rindlehost as a person runs it: a whole filter run from one PNG file to another, the
// messages and exit codes for bad input, and the registry file from one run to the next.
#include <gtest/gtest.h>
#include <windows.h>

#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

#include "testhost/png_file.h"
#include "tests/shell/filter_run_fixture.h"

namespace rindle {
namespace {

struct HostRun {
    DWORD exitCode = 0;
    std::string out;
    std::string err;
};

// Reads the whole file in binary mode, so line endings come back as written; a file that cannot be
// opened gives an empty string, because both iterators then compare equal at once.
std::string ReadText(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

// Any attribute value other than INVALID_FILE_ATTRIBUTES counts as present, so a directory with
// this name would count too.
bool Exists(const std::string& path) {
    return GetFileAttributesA(path.c_str()) != INVALID_FILE_ATTRIBUTES;
}

// Carried through EnumWindows as its LPARAM; found stays null unless some window matches.
struct DialogSearch {
    DWORD processId;
    HWND found;
};

// A named callback: on x86 a lambda converts only to a cdecl pointer, not to WNDENUMPROC.
BOOL CALLBACK MatchParameterDialog(HWND window, LPARAM data) {
    // Returning TRUE lets EnumWindows go on to the next top-level window, and FALSE stops it at
    // the first match. A title longer than the 32-character buffer comes back cut short and never
    // equals the expected caption.
    auto& search = *reinterpret_cast<DialogSearch*>(data);
    DWORD owner = 0;
    GetWindowThreadProcessId(window, &owner);
    wchar_t title[32] = {};
    GetWindowTextW(window, title, 32);
    if (owner != search.processId || !IsWindowVisible(window) ||
        std::wstring(title) != L"ZELTA rindle") {
        return TRUE;
    }
    search.found = window;
    return FALSE;
}

// The visible parameter dialog of a process, or null.
HWND FindParameterDialog(DWORD processId) {
    // found starts null, so the result is null when no window matches.
    DialogSearch search{processId, nullptr};
    EnumWindows(MatchParameterDialog, reinterpret_cast<LPARAM>(&search));
    return search.found;
}

// Waits up to 20 s for the process's parameter dialog, then presses a button in it.
std::function<void(DWORD)> PressInDialog(int button, bool& found) {
    // found is captured by reference, so the caller sees the result after Run returns. With 400
    // tries of 50 ms, the wait is at most 20 s. The button id goes into wParam with a zero high
    // word, which is notification code 0. PostMessageW queues the command rather than waiting for
    // the dialog to handle it.
    return [button, &found](DWORD processId) {
        for (int tries = 0; tries < 400 && !found; ++tries) {
            if (HWND dialog = FindParameterDialog(processId)) {
                found = true;
                PostMessageW(dialog, WM_COMMAND, button, 0);
            } else {
                Sleep(50);
            }
        }
    };
}

class CliTest : public ::testing::Test {
  protected:
    // The directory name holds the process id and the test name, so tests and concurrent test
    // processes each get their own folder. The trailing backslash lets Path simply append a file
    // name.
    void SetUp() override {
        char temp[MAX_PATH];
        GetTempPathA(MAX_PATH, temp);
        dir_ = std::string(temp) + "rindle-cli-" + std::to_string(GetCurrentProcessId()) + "-" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name() + "\\";
        CreateDirectoryA(dir_.c_str(), nullptr);
    }
    // Only entries directly in the folder are deleted. RemoveDirectoryA then succeeds only if
    // nothing is left in it.
    void TearDown() override {
        WIN32_FIND_DATAA found;
        HANDLE search = FindFirstFileA((dir_ + "*").c_str(), &found);
        if (search != INVALID_HANDLE_VALUE) {
            do {
                DeleteFileA((dir_ + found.cFileName).c_str());
            } while (FindNextFileA(search, &found));
            FindClose(search);
        }
        RemoveDirectoryA(dir_.c_str());
    }

    std::string Path(const std::string& name) const { return dir_ + name; }

    // Runs rindlehost with these arguments, its output and errors captured in files;
    // whileRunning gets its process id and runs until the program has ended.
    HostRun Run(const std::vector<std::string>& args,
                const std::function<void(DWORD)>& whileRunning = {}) {
        // The program path and each argument are wrapped in double quotes, so temp paths
        // containing spaces stay one argument each.
        std::string command = std::string("\"") + RINDLEHOST_PATH + "\"";
        for (const std::string& arg : args) command += " \"" + arg + "\"";
        // bInheritHandle is TRUE, and CreateProcessA is later called with bInheritHandles TRUE, so
        // the child receives these two files as its stdout and stderr.
        SECURITY_ATTRIBUTES inherit{sizeof inherit, nullptr, TRUE};
        const std::string outPath = Path("stdout.txt"), errPath = Path("stderr.txt");
        // CREATE_ALWAYS truncates the capture left by an earlier Run in the same test.
        HANDLE out = CreateFileA(outPath.c_str(), GENERIC_WRITE, FILE_SHARE_READ, &inherit,
                                 CREATE_ALWAYS, 0, nullptr);
        HANDLE err = CreateFileA(errPath.c_str(), GENERIC_WRITE, FILE_SHARE_READ, &inherit,
                                 CREATE_ALWAYS, 0, nullptr);
        STARTUPINFOA startup{};
        startup.cb = sizeof startup;
        startup.dwFlags = STARTF_USESTDHANDLES;
        startup.hStdOutput = out;
        startup.hStdError = err;
        PROCESS_INFORMATION process{};
        HostRun run;
        // CreateProcessA may write into its command-line buffer, hence the non-const
        // command.data().
        if (CreateProcessA(nullptr, command.data(), nullptr, nullptr, TRUE, 0, nullptr, nullptr,
                           &startup, &process)) {
            // whileRunning runs on this thread before the wait begins, so it must return on its
            // own; PressInDialog gives up after 400 tries.
            if (whileRunning) whileRunning(process.dwProcessId);
            // If the 60 s wait runs out, GetExitCodeProcess reports STILL_ACTIVE (259) as the exit
            // code, which fails every exit-code check.
            WaitForSingleObject(process.hProcess, 60000);
            GetExitCodeProcess(process.hProcess, &run.exitCode);
            CloseHandle(process.hThread);
            CloseHandle(process.hProcess);
        } else {
            ADD_FAILURE() << "cannot start " << command;
        }
        // The test's copies of the handles are closed before the captures are read back.
        CloseHandle(out);
        CloseHandle(err);
        run.out = ReadText(outPath);
        run.err = ReadText(errPath);
        return run;
    }

    // A staircase PNG of the given channels and depth.
    std::string WriteInput(const std::string& name, std::int32_t channels, std::int32_t depth) {
        // An even channel count (2 or 4) is treated as carrying alpha, so StaircasePixels gives
        // the last plane alpha levels. The first png only supplies the layout and is then replaced
        // by one holding the staircase pixels.
        PngImage png{19, 13, channels, depth, {}};
        const ImageLayout layout = DocumentLayout(png);
        png = PngFromDocument(layout, StaircasePixels(layout, channels % 2 == 0));
        EXPECT_TRUE(WritePng(Path(name), png, nullptr));
        return Path(name);
    }

    // The PNG that the engine makes of the input with these parameters.
    static PngImage Expected(const std::string& input, std::int32_t threshold,
                             std::int32_t softness, std::int32_t bias) {
        // The written input is read back, so the expected image is built from exactly the samples
        // rindlehost will read.
        PngImage png;
        EXPECT_TRUE(ReadPng(input, png, nullptr));
        const ImageLayout layout = DocumentLayout(png);
        return PngFromDocument(
            layout, EngineOutput(layout, DocumentPixels(png), threshold, softness, bias));
    }

    std::string dir_;
};

TEST_F(CliTest, GoodRunWritesTheEngineOutputInTheInputsFormat) {
    struct Case {
        std::int32_t channels;
        std::int32_t depth;
    };
    // Covers one to four channels at both 8 and 16 bits; each output must keep the input's channel
    // count and depth.
    for (Case c : {Case{1, 8}, Case{2, 8}, Case{3, 16}, Case{4, 8}, Case{1, 16}, Case{4, 16}}) {
        SCOPED_TRACE(std::to_string(c.channels) + " channels, " + std::to_string(c.depth) +
                     " bits");
        const std::string input = WriteInput("in.png", c.channels, c.depth);
        const HostRun run = Run({"--module", RINDLE_MODULE_PATH, "--threshold", "30",
                                 "--softness", "50", "--bias", "10", input, Path("out.png")});
        EXPECT_EQ(run.exitCode, 0u) << run.err;
        // stdout must name the three values the run actually used.
        EXPECT_NE(run.out.find("threshold 30, softness 50, bias 10"), std::string::npos) << run.out;
        PngImage output;
        ASSERT_TRUE(ReadPng(Path("out.png"), output, nullptr));
        const PngImage expected = Expected(input, 30, 50, 10);
        EXPECT_EQ(output.channels, c.channels);
        EXPECT_EQ(output.depth, c.depth);
        EXPECT_EQ(output.samples, expected.samples);
    }
}

// Every bad input gets a message and a non-zero exit, and the output file stays as it was.
TEST_F(CliTest, BadInputGetsAMessageAndLeavesTheOutputAlone) {
    const std::string input = WriteInput("in.png", 3, 8);
    std::ofstream(Path("text.png")) << "not an image";
    // A PNG header promising an image wider than any document.
    const unsigned char huge[] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n', 0,    0, 0,
                                  13,   'I', 'H', 'D', 'R',  0,    0x2D, 0xC6, 0xC0, 0, 0,
                                  0,    1,   8,   0,   0,    0,    0,    0,    0,    0, 0};
    std::ofstream(Path("huge.png"), std::ios::binary)
        .write(reinterpret_cast<const char*>(huge), sizeof huge);
    std::ofstream(Path("broken.reg")) << "5B1C7E94-2D3A-4F6B-8E21-97C4A0D3E6F8 Thsh=twelve\n";
    const std::string module = RINDLE_MODULE_PATH;
    struct Case {
        const char* name;
        std::vector<std::string> args;
        DWORD exitCode;
        std::string message;
    };
    // Exit code 1 is for failures during a run, and 2 is for command-line mistakes.
    const Case cases[] = {
        {"missing input", {"--module", module, Path("absent.png")}, 1, "cannot open"},
        {"not a PNG", {"--module", module, Path("text.png")}, 1, "not a PNG"},
        {"no document mode", {"--module", module, Path("huge.png")}, 1, "cannot map"},
        {"missing module", {"--module", Path("absent.8bf"), input}, 1, "LoadLibrary failed"},
        {"no PluginMain",
         {"--module", "C:\\windows\\system32\\kernel32.dll", input},
         1,
         "no PluginMain"},
        {"failed Start",
         {"--module", module, "--fail", "advanceState", input},
         1,
         "Start answered -128 (userCanceledErr)"},
        {"failed Parameters",
         {"--module", module, "--fail", "lockProc", input},
         1,
         "Parameters answered -108 (memFullErr)"},
        {"broken registry",
         {"--module", module, "--registry", Path("broken.reg"), input},
         1,
         "line 1 is not valid"},
        {"one file", {"--module", module}, 2, "usage:"},
        {"not a number",
         {"--module", module, "--threshold", "ten", input},
         2,
         "--threshold needs a whole number"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // out.png is reset before each case, so the checks below catch any overwrite, and a
        // leftover .part file would show a partial write.
        std::ofstream(Path("out.png")) << "earlier";
        std::vector<std::string> args = c.args;
        // Only run failures get an output path appended; the usage cases keep the argument lists
        // that make them wrong.
        if (c.exitCode == 1) args.push_back(Path("out.png"));
        const HostRun run = Run(args);
        EXPECT_EQ(run.exitCode, c.exitCode);
        EXPECT_NE(run.err.find(c.message), std::string::npos) << run.err;
        EXPECT_EQ(ReadText(Path("out.png")), "earlier");
        EXPECT_FALSE(Exists(Path("out.png.part")));
    }
}

// --dialog shows the filter's dialog over the image: OK runs the filter, Cancel writes nothing.
TEST_F(CliTest, DialogOptionShowsTheParameterDialog) {
    const std::string input = WriteInput("in.png", 3, 8);
    bool found = false;
    HostRun run = Run({"--module", RINDLE_MODULE_PATH, "--dialog", "--threshold", "30", input,
                       Path("accepted.png")},
                      PressInDialog(IDOK, found));
    EXPECT_TRUE(found);
    EXPECT_EQ(run.exitCode, 0u) << run.err;
    PngImage accepted;
    ASSERT_TRUE(ReadPng(Path("accepted.png"), accepted, nullptr));
    // Only the threshold was given and no registry was used, so softness and bias keep their
    // defaults of 70 and 0.
    EXPECT_EQ(accepted.samples, Expected(input, 30, 70, 0).samples);

    // found is reset so that the second dialog's press is observed anew.
    found = false;
    run = Run({"--module", RINDLE_MODULE_PATH, "--dialog", input, Path("cancelled.png")},
              PressInDialog(IDCANCEL, found));
    EXPECT_TRUE(found);
    // Cancel makes Start answer userCanceledErr; the run exits with 1 and never creates the output
    // file.
    EXPECT_EQ(run.exitCode, 1u);
    EXPECT_NE(run.err.find("Start answered -128 (userCanceledErr)"), std::string::npos) << run.err;
    EXPECT_FALSE(Exists(Path("cancelled.png")));
}

TEST_F(CliTest, RegistryFileCarriesTheLastUsedValuesToTheNextRun) {
    const std::string input = WriteInput("in.png", 3, 8);
    const std::string registry = Path("registry.txt");
    const std::string module = RINDLE_MODULE_PATH;
    HostRun run = Run({"--module", module, "--registry", registry, "--threshold", "40",
                       "--softness", "20", "--bias", "10", input, Path("first.png")});
    ASSERT_EQ(run.exitCode, 0u) << run.err;
    // The dialog position keys are stored alongside the three parameters, here as -1.
    EXPECT_NE(ReadText(registry).find("Thsh=40 Sftn=20 Bias=10 PDPX=-1 PDPY=-1"),
              std::string::npos);

    // No parameter options are given, so all three values must come from the registry written by
    // the first run.
    run = Run({"--module", module, "--registry", registry, input, Path("second.png")});
    ASSERT_EQ(run.exitCode, 0u) << run.err;
    EXPECT_NE(run.out.find("threshold 40, softness 20, bias 10"), std::string::npos) << run.out;
    PngImage second;
    ASSERT_TRUE(ReadPng(Path("second.png"), second, nullptr));
    EXPECT_EQ(second.samples, Expected(input, 40, 20, 10).samples);

    // One value replayed, the others from the registry; without the file, the defaults.
    run = Run(
        {"--module", module, "--registry", registry, "--softness", "90", input, Path("third.png")});
    EXPECT_NE(run.out.find("threshold 40, softness 90, bias 10"), std::string::npos) << run.out;
    // With no --registry the defaults apply: threshold 10, softness 70, bias 0.
    run = Run({"--module", module, input, Path("fourth.png")});
    EXPECT_NE(run.out.find("threshold 10, softness 70, bias 0"), std::string::npos) << run.out;
}

}  // namespace
}  // namespace rindle
