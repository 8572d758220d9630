#include "testhost/test_host.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace rindle {
namespace {

// Set by the constructor and cleared by the destructor; host procedures take no context argument,
// so this is how they find the host.
TestHost* current = nullptr;

// Tables and records the plug-in never uses (resources, properties, image services, channel
// ports, the document description, ICC profiles) point here: real memory, all poison.
std::uint8_t poisonBlock[1024];

// Never asks for cancellation; each poll is only logged.
HostBoolean RINDLE_HOSTCALL OnTestAbort() {
    TestHost::Current().Log("abortProc");
    return 0;
}

// 16.16 fixed point, rounded to nearest for non-negative values: 2.2 gives 144179.2 + 0.5,
// truncated to 144179, and 72.0 gives 4718592.
constexpr Fixed ToFixed(double value) { return static_cast<Fixed>(value * 65536.0 + 0.5); }

// A 2.2-gamma monitor with the usual primaries and a D65 white point.
constexpr PlugInMonitor kMonitor{ToFixed(2.2),  ToFixed(0.64),   ToFixed(0.33), ToFixed(0.30),
                                 ToFixed(0.60), ToFixed(0.15),   ToFixed(0.06), ToFixed(0.3127),
                                 ToFixed(0.3290), ToFixed(0.125)};

constexpr std::int16_t kTileSize = 256;
// 1 << 30 bytes of memory and 1 << 28 bytes of buffer space, also copied into the 64-bit fields.
constexpr std::int32_t kMaxSpace = 1 << 30;
constexpr std::int32_t kBufferSpace = 1 << 28;

}  // namespace

// Poison first, then every field a host fills gets a value a host would give it. Procedures
// and tables that a feature of the stand-in host offers are installed by that feature; until
// then they are null, as in a host that lacks them. The image fields describe an empty RGB
// document until a HostImage describes a real one.
void TestHost::FillLikeAHost() {
    std::memset(poisonBlock, kPoisonByte, sizeof poisonBlock);
    FillWithPoison(record);
    FillWithPoison(about);
    FillWithPoison(handleProcs);
    FillWithPoison(bigDocument);

    FilterRecord& r = record;
    r.serialNumber = 0x00C0FFEE;
    r.abortProc = OnTestAbort;
    r.progressProc = nullptr;
    r.parameters = nullptr;
    r.imageSize = {0, 0};
    r.planes = 3;
    r.filterRect = {0, 0, 0, 0};
    r.background = {0xFFFF, 0xFFFF, 0xFFFF};
    r.foreground = {0x2000, 0x4000, 0x8000};
    r.maxSpace = kMaxSpace;
    r.bufferSpace = kBufferSpace;
    r.inRect = r.outRect = r.maskRect = {0, 0, 0, 0};
    r.inLoPlane = r.outLoPlane = 0;
    // A high plane of -1 below a low plane of 0 is an empty plane range, so nothing is asked for
    // until the plug-in sets one.
    r.inHiPlane = r.outHiPlane = -1;
    r.inData = r.outData = r.maskData = nullptr;
    r.inRowBytes = r.outRowBytes = r.maskRowBytes = 0;
    r.isFloating = r.haveMask = 0;
    r.autoMask = 1;
    r.backColor[0] = r.backColor[1] = r.backColor[2] = 0xFF;
    r.backColor[3] = 0;
    // The 8-bit colours are the high bytes of the 16-bit background and foreground set above:
    // 0xFFFF gives 0xFF and 0x2000 gives 0x20.
    r.foreColor[0] = 0x20, r.foreColor[1] = 0x40, r.foreColor[2] = 0x80, r.foreColor[3] = 0;
    r.hostSig = kHostSignature;
    r.imageMode = plugInModeRGBColor;
    r.imageHRes = r.imageVRes = ToFixed(72.0);
    r.floatCoord = {0, 0};
    r.wholeSize = {0, 0};
    r.monitor = kMonitor;
    r.platformData = &platform;
    r.bufferProcs = nullptr;
    r.resourceProcs = reinterpret_cast<ResourceProcs*>(poisonBlock);
    r.displayPixels = nullptr;
    r.handleProcs = &handleProcs;
    r.supportsDummyChannels = r.supportsAlternateLayouts = 1;
    r.wantLayout = 0;
    r.filterCase = filterCaseFlatImageNoSelection;
    r.dummyPlaneValue = 255;
    r.advanceState = nullptr;
    r.supportsAbsolute = 1;
    r.wantsAbsolute = 0;
    r.cannotUndo = 0;
    r.supportsPadding = 1;
    r.inputPadding = r.outputPadding = r.maskPadding = 0;
    r.samplingSupport = 1;
    r.inputRate = r.maskRate = ToFixed(1.0);
    r.inLayerPlanes = r.inTransparencyMask = r.inLayerMasks = r.inInvertedLayerMasks = 0;
    r.outLayerPlanes = r.outTransparencyMask = r.outLayerMasks = r.outInvertedLayerMasks = 0;
    r.absLayerPlanes = r.absTransparencyMask = r.absLayerMasks = r.absInvertedLayerMasks = 0;
    // These copy r.planes, so they must follow its assignment: with 3 planes of 1 byte, each pixel
    // takes 3 column bytes. HostImage rewrites them for a real layout.
    r.inNonLayerPlanes = r.outNonLayerPlanes = r.absNonLayerPlanes = r.planes;
    r.inPreDummyPlanes = r.inPostDummyPlanes = r.outPreDummyPlanes = r.outPostDummyPlanes = 0;
    r.inColumnBytes = r.outColumnBytes = r.planes;
    r.inPlaneBytes = r.outPlaneBytes = 1;
    r.imageServicesProcs = reinterpret_cast<ImageServicesProcs*>(poisonBlock);
    r.propertyProcs = reinterpret_cast<PropertyProcs*>(poisonBlock);
    r.inTileHeight = r.inTileWidth = r.absTileHeight = r.absTileWidth = kTileSize;
    r.outTileHeight = r.outTileWidth = r.maskTileHeight = r.maskTileWidth = kTileSize;
    r.inTileOrigin = r.absTileOrigin = r.outTileOrigin = r.maskTileOrigin = {0, 0};
    r.descriptorParameters = nullptr;
    r.errorString = &errorText;
    r.channelPortProcs = reinterpret_cast<ChannelPortProcs*>(poisonBlock);
    r.documentInfo = reinterpret_cast<ReadImageDocumentDesc*>(poisonBlock);
    r.sSPBasic = nullptr;
    r.depth = 8;
    r.iCCprofileData = reinterpret_cast<Handle>(poisonBlock);
    // The size matches the block the profile handle points into, so reading that many bytes stays
    // within real memory.
    r.iCCprofileSize = sizeof poisonBlock;
    r.canUseICCProfiles = 1;
    r.hasImageScrap = 0;
    r.bigDocumentData = &bigDocument;
    r.input3DScene = r.output3DScene = nullptr;
    r.createNewLayer = 0;
    r.iCCWorkingProfileData = reinterpret_cast<Handle>(poisonBlock);
    r.iCCWorkingProfileSize = sizeof poisonBlock;
    r.bufferSpace64 = kBufferSpace;
    r.maxSpace64 = kMaxSpace;

    BigDocumentStruct& big = bigDocument;
    big.PluginUsing32BitCoordinates = 0;
    big.imageSize32 = {0, 0};
    big.filterRect32 = big.inRect32 = big.outRect32 = big.maskRect32 = {0, 0, 0, 0};
    big.floatCoord32 = {0, 0};
    big.wholeSize32 = {0, 0};

    about.platformData = &platform;
    about.sSPBasic = nullptr;
}

TestHost::TestHost() {
    // A second host would replace the pointer that host procedures reach the host through, so
    // construction aborts instead.
    if (current) {
        std::fputs("TestHost: only one host may exist at a time\n", stderr);
        std::abort();
    }
    current = this;
    // Handle procedures are installed after the fill, which would otherwise poison them.
    FillLikeAHost();
    InstallHandleProcs(*this);
}

TestHost::~TestHost() {
    if (module_) FreeLibrary(module_);
    current = nullptr;
}

TestHost& TestHost::Current() {
    if (!current) {
        std::fputs("TestHost: a host procedure was called with no host\n", stderr);
        std::abort();
    }
    return *current;
}

bool TestHost::Load(const std::string& modulePath) {
    // On failure loadError carries the path and the code from GetLastError, and module_ stays null
    // so the destructor frees nothing.
    module_ = LoadLibraryA(modulePath.c_str());
    if (!module_) {
        loadError = "LoadLibrary failed for " + modulePath + ", error " +
                    std::to_string(GetLastError());
        return false;
    }
    pluginMain_ = reinterpret_cast<PluginMainProc>(
        reinterpret_cast<void*>(GetProcAddress(module_, "PluginMain")));
    // When PluginMain is missing, the module stays loaded until the destructor frees it.
    if (!pluginMain_) {
        loadError = "no PluginMain in " + modulePath;
        return false;
    }
    return true;
}

std::int16_t TestHost::Call(std::int16_t selector) {
    Log("PluginMain", nullptr, selector);
    // result is reset to resultOnEntry before each selector, so a plug-in that never writes it
    // returns that value.
    result = resultOnEntry;
    // About takes the about record and all other selectors take the filter record; dataSlot is the
    // same for every call, so what the plug-in stores there persists across selectors.
    void* target = selector == filterSelectorAbout ? static_cast<void*>(&about)
                                                   : static_cast<void*>(&record);
    pluginMain_(selector, target, &dataSlot, &result);
    return result;
}

void TestHost::Log(const char* procedure, const void* object, std::int64_t value) {
    calls.push_back({procedure, object, value});
    // callCounts_ counts every log entry by name, including calls that failure injection then
    // refuses.
    ++callCounts_[procedure];
}

int TestHost::CountCalls(const std::string& procedure) const {
    return int(std::count_if(calls.begin(), calls.end(),
                             [&](const HostCall& call) { return call.procedure == procedure; }));
}

std::vector<std::string> TestHost::ProcedureNames() const {
    std::vector<std::string> names;
    for (const HostCall& call : calls) names.push_back(call.procedure);
    return names;
}

void TestHost::FailOnCall(const std::string& procedure, int nth) {
    // The target is an absolute count: with 3 lockProc calls already logged, nth 1 makes the 4th
    // call fail, because the procedures here log before asking ShouldFail. Only that call fails,
    // and the plan never matches again afterwards.
    failOnCall_[procedure] = callCounts_[procedure] + nth;
}

// -1 stands for every call.
void TestHost::FailAlways(const std::string& procedure) { failOnCall_[procedure] = -1; }

void TestHost::StopFailing(const std::string& procedure) { failOnCall_.erase(procedure); }

bool TestHost::ShouldFail(const std::string& procedure) {
    auto plan = failOnCall_.find(procedure);
    if (plan == failOnCall_.end()) return false;
    return plan->second == -1 || plan->second == callCounts_[procedure];
}

}  // namespace rindle
