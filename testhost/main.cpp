// rindlehost: runs a filter module over a PNG file as a host does, and writes the result.
#include <windows.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

#include "testhost/buffers.h"
#include "testhost/descriptors.h"
#include "testhost/display.h"
#include "testhost/filter_run.h"
#include "testhost/host_window.h"
#include "testhost/png_file.h"
#include "testhost/suites.h"
#include "testhost/ui_hooks.h"

namespace rindle {
namespace {

// A host loads only modules built for its own processor.
#ifdef _WIN64
#define RINDLEHOST_DEFAULT_MODULE "rindle64.8bf"
#else
#define RINDLEHOST_DEFAULT_MODULE "rindle32.8bf"
#endif

// The default module name is pasted into the text, so the text shows the name this build looks
// for.
constexpr char kUsage[] =
    "usage: rindlehost [--module PATH] [--threshold N] [--softness N] [--bias N] [--dialog]\n"
    "                  [--registry FILE] [--fail PROCEDURE] in.png out.png\n"
    "  --module    the filter module (default: " RINDLEHOST_DEFAULT_MODULE
    " beside rindlehost.exe)\n"
    "  --threshold, --softness, --bias\n"
    "              replayed to the filter as a recorded action; unset ones come from the\n"
    "              registry or the defaults\n"
    "  --dialog    show the filter's dialog\n"
    "  --registry  keep the last-used values in FILE from one run to the next\n"
    "  --fail      make every call of a host procedure fail (advanceState, lockProc, ...),\n"
    "              to see how the filter answers\n";

// replayed holds the integer options as descriptor items in the order given; failing holds
// procedure names for FailAlways.
struct Options {
    std::string module;
    std::string registry;
    std::string input;
    std::string output;
    bool dialog = false;
    std::vector<DescriptorItem> replayed;
    std::vector<std::string> failing;
};

std::string ModuleBesideProgram() {
    char path[MAX_PATH];
    const DWORD length = GetModuleFileNameA(nullptr, path, MAX_PATH);
    // When the path is truncated (length MAX_PATH) or the call fails (0), the program path is
    // taken as empty and only the bare module name is returned.
    std::string program(path, length < MAX_PATH ? length : 0);
    const std::size_t slash = program.find_last_of("\\/");
    return (slash == std::string::npos ? std::string() : program.substr(0, slash + 1)) +
           RINDLEHOST_DEFAULT_MODULE;
}

bool ParseInteger(const char* text, std::int32_t& value) {
    char* end = nullptr;
    errno = 0;
    // The whole text must be a base-10 number within int32, so "12x", "" and 3000000000 are all
    // refused. errno is cleared first so that an ERANGE left by an earlier call does not count.
    const long long parsed = std::strtoll(text, &end, 10);
    if (end == text || *end != '\0' || errno == ERANGE || parsed < INT32_MIN ||
        parsed > INT32_MAX) {
        return false;
    }
    value = static_cast<std::int32_t>(parsed);
    return true;
}

bool Refuse(std::string& error, const std::string& message) {
    error = message;
    return false;
}

bool ParseOptions(int argc, char** argv, Options& options, std::string& error) {
    static constexpr struct {
        const char* name;
        DescriptorKeyID key;
    } kParameters[] = {{"--threshold", FourCharCode("Thsh")},
                       {"--softness", FourCharCode("Sftn")},
                       {"--bias", FourCharCode("Bias")}};
    std::vector<std::string> files;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        // Records whether a following argument exists; value options check it before consuming
        // argv[i + 1].
        const bool hasValue = i + 1 < argc;
        if (arg == "--dialog") {
            options.dialog = true;
        } else if (arg == "--module" || arg == "--registry" || arg == "--fail") {
            if (!hasValue) return Refuse(error, arg + " needs a value");
            if (arg == "--fail") {
                options.failing.push_back(argv[++i]);
            } else {
                (arg == "--module" ? options.module : options.registry) = argv[++i];
            }
        } else if (arg.rfind("--", 0) == 0) {
            const auto* parameter = std::find_if(std::begin(kParameters), std::end(kParameters),
                                                 [&](const auto& p) { return arg == p.name; });
            if (parameter == std::end(kParameters)) return Refuse(error, "unknown option " + arg);
            std::int32_t value = 0;
            if (!hasValue || !ParseInteger(argv[i + 1], value)) {
                return Refuse(error, arg + " needs a whole number");
            }
            ++i;
            // A repeated option adds a second item rather than replacing the first.
            options.replayed.push_back({parameter->key, typeInteger, value});
        } else {
            files.push_back(arg);
        }
    }
    // Every argument that is not an option is a file, and exactly two are required, input first.
    if (files.size() != 2) return Refuse(error, "give one input and one output file");
    options.input = files[0];
    options.output = files[1];
    if (options.module.empty()) options.module = ModuleBesideProgram();
    return true;
}

std::string DescribeResult(const RunOutcome& outcome) {
    static constexpr const char* kSelectors[] = {"About", "Parameters", "Prepare",
                                                 "Start", "Continue",   "Finish"};
    // When HostResultName gives null, the name in parentheses is left out.
    const char* name = HostResultName(outcome.result);
    return std::string(kSelectors[outcome.selector]) + " answered " +
           std::to_string(outcome.result) + (name ? std::string(" (") + name + ")" : "");
}

// The values the filter recorded at Finish, for the closing line.
std::string RecordedValues(HostScripting& scripting) {
    std::string text;
    for (const DescriptorItem& item : scripting.Items(scripting.parameters.descriptor)) {
        const char* name = item.key == FourCharCode("Thsh")   ? "threshold"
                           : item.key == FourCharCode("Sftn") ? "softness"
                           : item.key == FourCharCode("Bias") ? "bias"
                                                              : "?";
        text += (text.empty() ? "" : ", ") + std::string(name) + " " + std::to_string(item.value);
    }
    return text;
}

// Run failures exit with 1; bad command lines exit with 2 from main.
int Fail(const std::string& message) {
    std::fprintf(stderr, "rindlehost: %s\n", message.c_str());
    return 1;
}

int Run(const Options& options) {
    PngImage png;
    std::string error;
    // The PNG is read before any host exists, so an unreadable file never loads the module.
    if (!ReadPng(options.input, png, &error)) return Fail(error);

    TestHost host;
    if (!host.Load(options.module)) return Fail(host.loadError);
    // Failure injection is set right after loading, before any selector is sent, so every call of
    // these procedures fails.
    for (const std::string& procedure : options.failing) host.FailAlways(procedure);
    HostSuites suites(host);
    if (!options.registry.empty() && !suites.LoadRegistry(options.registry, &error)) {
        return Fail(error);
    }
    // What the dialog's preview uses: the host's cursors, buffers and pixel display, and a
    // main window to own the dialog.
    HostUIHooks uiHooks(suites);
    HostBuffers buffers(host);
    HostDisplay display(host);
    std::optional<HostWindow> window;
    // The window stays hidden, but its handle is still placed in platformData.
    if (options.dialog) window.emplace(host, 640, 480, false);
    HostScripting scripting(host);
    scripting.Replay(options.replayed,
                     options.dialog ? plugInDialogDisplay : plugInDialogDontDisplay);
    HostImage image(host, DocumentLayout(png));
    // The constructor zero-fills pixels, so the PNG's pixels replace them afterwards.
    image.pixels = DocumentPixels(png);

    const RunOutcome outcome = RunFilter(host, image);
    // Misuse is reported whatever the outcome and does not change the exit code.
    for (const std::string& fault : host.misuse) {
        std::fprintf(stderr, "rindlehost: the filter misused the host: %s\n", fault.c_str());
    }
    // An error from any selector leaves the output file unwritten.
    if (outcome.result != noErr)
        return Fail(DescribeResult(outcome) + "; " + options.output + " not written");
    if (!WritePng(options.output, PngFromDocument(image.Layout(), image.pixels), &error)) {
        return Fail(error);
    }
    std::printf("rindlehost: %s -> %s (%s)\n", options.input.c_str(), options.output.c_str(),
                RecordedValues(scripting).c_str());
    // The registry error is checked only after the output and the summary line are written, so a
    // run can exit with 1 while its output file is in place.
    if (!suites.saveError.empty()) return Fail("the registry was not saved: " + suites.saveError);
    return 0;
}

}  // namespace
}  // namespace rindle

int main(int argc, char** argv) {
    rindle::Options options;
    std::string error;
    if (!rindle::ParseOptions(argc, argv, options, error)) {
        std::fprintf(stderr, "rindlehost: %s\n%s", error.c_str(), rindle::kUsage);
        return 2;
    }
    return rindle::Run(options);
}
