// The one inputs format: what a script holds when, and which line a broken script names.
#include "flow/InputScript.h"

#include <gtest/gtest.h>

namespace brixelo {
namespace {

using Keys = InputScript::Keys;

TEST(InputScriptTest, HoldsEachDirectionFromItsStepUntilTheNextChange) {
    std::string error;
    // Seven lines give five changes: the comment line and the blank line add nothing, a tab
    // separates as well as a space does, and a # after an entry ends it.
    const auto script =
        InputScript::Parse("# start\n0 R\n\n5\tU  # up\n9 -\n12 X\n20 L\n", Keys::DirectionsAndTap, error);
    ASSERT_TRUE(script) << error;
    ASSERT_EQ(script->Changes().size(), 5U);
    EXPECT_EQ(script->HeldAt(0), rt::Vec2(1, 0));
    EXPECT_EQ(script->HeldAt(4), rt::Vec2(1, 0));
    EXPECT_EQ(script->HeldAt(5), rt::Vec2(0, 1));
    EXPECT_EQ(script->HeldAt(9), rt::Vec2(0, 0));
    // A tap leaves the held direction alone.
    EXPECT_TRUE(script->Changes()[3].tap);
    // Step 15 lies between the tap at 12 and the L at 20, so the answer still comes from the "-"
    // at 9.
    EXPECT_EQ(script->HeldAt(15), rt::Vec2(0, 0));
    // The last change has no end: the L of step 20 is still held far past LastStep.
    EXPECT_EQ(script->HeldAt(1000), rt::Vec2(-1, 0));
    EXPECT_EQ(script->LastStep(), 20);
}

TEST(InputScriptTest, ABrokenScriptNamesItsLineAndProblem) {
    struct Case {
        const char* text;
        Keys keys;
        const char* error;
    };
    const Case cases[] = {
        {"0 R\n5 Q\n", Keys::DirectionsAndTap,
         "inputs line 2: direction \"Q\" is not one of R, U, L, D, -, X"},
        {"0 R\n5 X\n", Keys::Directions, "inputs line 2: direction \"X\" is not one of R, U, L, D, -"},
        {"0 R\n5\n", Keys::Directions, "inputs line 2: expected \"STEP DIR\""},
        {"0 R L\n", Keys::Directions, "inputs line 1: expected \"STEP DIR\""},
        {"x R\n", Keys::Directions, "inputs line 1: step \"x\" is not a whole number of 0 or more"},
        {"-1 R\n", Keys::Directions, "inputs line 1: step \"-1\" is not a whole number of 0 or more"},
        {"+3 R\n", Keys::Directions, "inputs line 1: step \"+3\" is not a whole number of 0 or more"},
        {"99999999999999999999 R\n", Keys::Directions,
         "inputs line 1: step \"99999999999999999999\" is not a whole number of 0 or more"},
        {"7 R\n5 L\n", Keys::Directions, "inputs line 2: steps must ascend"},
        {"7 R\n\n7 -\n", Keys::DirectionsAndTap, "inputs line 3: steps must ascend"},
    };
    for (const Case& c : cases) {
        // Declared anew for each case, so a message left by an earlier case cannot satisfy this
        // one.
        std::string error;
        EXPECT_FALSE(InputScript::Parse(c.text, c.keys, error)) << c.text;
        EXPECT_EQ(error, c.error) << c.text;
    }
}

} // namespace
} // namespace brixelo
