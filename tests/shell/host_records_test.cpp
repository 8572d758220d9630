// The host's records through a whole filter run: the module writes only the fields it owns,
// and at their own offsets. A write through a wrong offset lands in a field the host filled,
// in padding or in a reserved tail, all of which the stand-in host watches here.
#include <cstddef>
#include <cstring>

#include "tests/shell/filter_run_fixture.h"

namespace rindle {
namespace {

struct Span {
    std::size_t offset;
    std::size_t size;
};
#define RINDLE_FIELD(Record, field) \
    Span { offsetof(Record, field), sizeof(Record::field) }

// What the module may write, and what the stand-in host's advanceState changes; everything
// else must keep the bytes the host put there.
const Span kFilterRecordWrites[] = {
    RINDLE_FIELD(FilterRecord, parameters),  RINDLE_FIELD(FilterRecord, maxSpace),
    RINDLE_FIELD(FilterRecord, bufferSpace), RINDLE_FIELD(FilterRecord, inRect),
    RINDLE_FIELD(FilterRecord, inLoPlane),   RINDLE_FIELD(FilterRecord, inHiPlane),
    RINDLE_FIELD(FilterRecord, outRect),     RINDLE_FIELD(FilterRecord, outLoPlane),
    RINDLE_FIELD(FilterRecord, outHiPlane),  RINDLE_FIELD(FilterRecord, inData),
    RINDLE_FIELD(FilterRecord, inRowBytes),  RINDLE_FIELD(FilterRecord, outData),
    RINDLE_FIELD(FilterRecord, outRowBytes),
};
const Span kBigDocumentWrites[] = {
    RINDLE_FIELD(BigDocumentStruct, PluginUsing32BitCoordinates),
    RINDLE_FIELD(BigDocumentStruct, inRect32),
    RINDLE_FIELD(BigDocumentStruct, outRect32),
};
const Span kDescriptorParametersWrites[] = {
    RINDLE_FIELD(PIDescriptorParameters, recordInfo),
    RINDLE_FIELD(PIDescriptorParameters, descriptor),
};

template <class Record>
std::vector<std::uint8_t> Bytes(const Record& record) {
    std::vector<std::uint8_t> bytes(sizeof record);
    std::memcpy(bytes.data(), &record, sizeof record);
    return bytes;
}

// The offsets whose bytes changed outside the spans the module may write.
template <class Record, std::size_t N>
std::vector<std::size_t> StrayWrites(const std::vector<std::uint8_t>& before, const Record& after,
                                     const Span (&allowed)[N]) {
    const std::vector<std::uint8_t> now = Bytes(after);
    std::vector<std::size_t> stray;
    for (std::size_t i = 0; i < now.size(); ++i) {
        bool mayChange = false;
        for (const Span& span : allowed) {
            mayChange = mayChange || (i >= span.offset && i < span.offset + span.size);
        }
        if (!mayChange && now[i] != before[i]) stray.push_back(i);
    }
    return stray;
}

using HostRecordsTest = FilterRunTest;

TEST_F(HostRecordsTest, AWholeRunWritesOnlyTheFieldsTheModuleOwns) {
    for (bool bigDocument : {true, false}) {
        SCOPED_TRACE(bigDocument ? "32-bit coordinates" : "16-bit coordinates");
        MakeImage();
        if (!bigDocument) host.record.bigDocumentData = nullptr;
        scripting.Replay({{kThsh, typeInteger, 20}}, plugInDialogDontDisplay);
        const auto record = Bytes(host.record);
        const auto big = Bytes(host.bigDocument);
        const auto parameters = Bytes(scripting.parameters);
        const auto about = Bytes(host.about);
        const auto tables = Bytes(host.handleProcs);

        for (std::int16_t selector :
             {filterSelectorParameters, filterSelectorPrepare, filterSelectorStart,
              filterSelectorContinue, filterSelectorFinish}) {
            EXPECT_EQ(host.Call(selector), noErr) << "selector " << selector;
        }

        EXPECT_EQ(StrayWrites(record, host.record, kFilterRecordWrites),
                  std::vector<std::size_t>{});
        EXPECT_EQ(StrayWrites(big, host.bigDocument, kBigDocumentWrites),
                  std::vector<std::size_t>{});
        EXPECT_EQ(StrayWrites(parameters, scripting.parameters, kDescriptorParametersWrites),
                  std::vector<std::size_t>{});
        EXPECT_EQ(Bytes(host.about), about);
        EXPECT_EQ(Bytes(host.handleProcs), tables);
        EXPECT_TRUE(host.misuse.empty());
        EXPECT_TRUE(image->GuardsIntact());
        // The next run starts as a fresh host would.
        host.record.bigDocumentData = &host.bigDocument;
        host.bigDocument.PluginUsing32BitCoordinates = 0;
        host.record.parameters = nullptr;
        host.dataSlot = 0;
    }
}

}  // namespace
}  // namespace rindle
