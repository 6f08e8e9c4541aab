// The result listings in the language of the bound catalogue: every line the listing window
// shows, the overall stability's closing line on design values included.
#include "model/result_listings.h"

#include <gtest/gtest.h>

#include <string>

#include "model/catalogue.h"
#include "model/project.h"

using namespace quarn;

namespace {

// The Spanish wording of the texts the cases read (as the Spanish catalogue holds them).
const char16_t* SpanishLookup(std::int32_t n) {
    switch (n) {
        case 280: return u"RESULTADO DEL AN\u00C1LISIS DE ESTABILIDAD GLOBAL";
        case 285: return u"\t\tFactor de seguridad";
        case 286: return u"Valores de c\u00E1lculo: ";
        default: return u"Error in getmsg";
    }
}

int kModule = 0;  // any address serves as the bound module's handle

class ResultListingsTest : public ::testing::Test {
protected:
    void SetUp() override {
        SetProgramDefaults();
        ResetProject();
        UnbindCatalogue();
    }
    void TearDown() override { UnbindCatalogue(); }
};

}  // namespace

// The line that says the search ran on a standard's design values is in the listing's
// language, followed by the standard's own caption (a name, not translated).
TEST_F(ResultListingsTest, DesignValuesLineFollowsTheCatalogue) {
    const std::string caption = "EN 1997-1 (Eurocode 7) DA1-C1";
    EXPECT_EQ(OverallStabilityDesignValuesLine(caption), "Design values: " + caption);
    BindCatalogue(&kModule, SpanishLookup);
    EXPECT_EQ(OverallStabilityDesignValuesLine(caption), "Valores de c\xC3\xA1lculo: " + caption);
    // The rest of the listing was already the catalogue's.
    const ResultListing listing = OverallStabilityListing(Circle{1.0, 2.0, 3.0}, 1.5);
    EXPECT_EQ(listing.caption, "RESULTADO DEL AN\xC3\x81LISIS DE ESTABILIDAD GLOBAL");
}
