// The host interface's constants as the host sees them: four-character codes, the 16-bit forms
// of the result codes, and the layout of the parameters handle.
#include <gtest/gtest.h>

#include <cstddef>

#include "host/filter_record.h"
#include "shell/parameter_block.h"

namespace rindle {
namespace {

static_assert(sizeof(ParameterBlock) == 20 && offsetof(ParameterBlock, dialogY) == 16);

TEST(HostInterface, FourCharCodesPutTheFirstCharacterHighest) {
    EXPECT_EQ(kHostSignature, 0x3842494Du);
    EXPECT_EQ(FourCharCode("Thsh"), 0x54687368u);
    EXPECT_EQ(FourCharCode("\xff\x01\x02\x03"), 0xff010203u);  // bytes above 0x7f stay unsigned
}

TEST(HostInterface, ResultCodesHaveTheirSixteenBitForms) {
    EXPECT_EQ(std::uint16_t(filterBadParameters), 0x8A6C);
    EXPECT_EQ(std::uint16_t(filterBadMode), 0x8A6B);
    EXPECT_EQ(std::uint16_t(memFullErr), 0xFF94);
    EXPECT_EQ(std::uint16_t(userCanceledErr), 0xFF80);
}

}  // namespace
}  // namespace rindle
