// SPDX-FileCopyrightText: 2026 The Cifrella developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "calcolo.h"
#include "fake_screen.h"
#include "scripted_random.h"

#include <gtest/gtest.h>

using puzzle::Calcolo;

namespace {

using Grid = std::array<std::string, 9>;

// Square 11: 12 19 14 / 17 15 13 / 16 11 18, key 45; 15 in the centre.
const Grid kSquare11{"12", "19", "14", "17", "15", "13", "16", "11", "18"};
// Square 8: 2 16 6 / 12 8 4 / 10 0 14, key 24; 0 in cell 8.
const Grid kSquare8{"2", "16", "6", "12", "8", "4", "10", "0", "14"};

// screen and random are declared before calcolo, so both exist when calcolo binds them in its
// initialiser.
struct Exercise {
    FakeScreen screen;
    ScriptedRandom random;
    Calcolo calcolo{screen, random};

    // carica reseeds and uses both queued draws, so the script is empty afterwards. Any later deal
    // needs new numbers, or Rnd throws logic_error.
    Exercise(int square, int pattern)
    {
        random.deal(square, pattern);
        calcolo.carica();
    }
};

} // namespace

struct CellCase {
    int square;
    int cell;
    std::string text;
    bool right;
};

std::ostream& operator<<(std::ostream& os, const CellCase& c)
{
    // The text is cut to 20 characters so that the 100000-character case prints a short name in
    // failure messages.
    return os << "square " << c.square << " cell " << c.cell << " '" << c.text.substr(0, 20) << "'";
}

std::string caseName(const ::testing::TestParamInfo<CellCase>& info)
{
    // The index keeps names unique when several cases share a verdict, e.g. Wrong1 and Wrong2.
    return (info.param.right ? "Right" : "Wrong") + std::to_string(info.index);
}

// Only the plain digits of the stored value are right: the box text is not
// trimmed, converted or otherwise normalised.
class ExactComparison : public ::testing::TestWithParam<CellCase> { };

TEST_P(ExactComparison, JudgesOneBoxAgainstTheValueText)
{
    const CellCase& c = GetParam();
    Exercise e(c.square, 1);
    // Starts from the full right grid of the square, so only the replaced cell can be wrong.
    Grid grid = c.square == 11 ? kSquare11 : kSquare8;
    grid[static_cast<std::size_t>(c.cell - 1)] = c.text;
    e.screen.type(grid);
    // A right grid makes the check deal the next exercise, which draws two numbers. These are
    // queued here so the script does not run out.
    if (c.right)
        e.random.deal(2, 2);
    e.calcolo.cmdconferma_Click();

    EXPECT_EQ(e.calcolo.state().errori, c.right ? 0 : 1);
    EXPECT_EQ(e.screen.message, c.right ? std::string("Bravo!") : std::string("Attento... Correggiti!"));
    if (!c.right) {
        grid[static_cast<std::size_t>(c.cell - 1)] = "";
        EXPECT_EQ(e.screen.boxes, grid) << "only the wrong box is emptied";
    }
}

// Cell 5 of square 11 holds 15. Every text except the exact "15" must count as one error.
INSTANTIATE_TEST_SUITE_P(Fifteen, ExactComparison,
    ::testing::Values(CellCase{11, 5, "15", true}, CellCase{11, 5, "", false}, CellCase{11, 5, " 15", false},
        CellCase{11, 5, "15 ", false}, CellCase{11, 5, "015", false}, CellCase{11, 5, "+15", false},
        CellCase{11, 5, "15.0", false}, CellCase{11, 5, "15,0", false}, CellCase{11, 5, "1 5", false},
        CellCase{11, 5, "quindici", false}, CellCase{11, 5, "\xef\xbc\x91\xef\xbc\x95", false}, // full-width digits
        CellCase{11, 5, std::string("15\0", 3), false}, CellCase{11, 5, std::string(100000, '1'), false}),
    caseName);

// Cell 8 of square 8 holds 0, the only zero in the catalogue, so an empty box must not pass as
// zero.
INSTANTIATE_TEST_SUITE_P(Zero, ExactComparison,
    ::testing::Values(CellCase{8, 8, "0", true}, CellCase{8, 8, "", false}, CellCase{8, 8, "00", false},
        CellCase{8, 8, "-0", false}));

TEST(Check, NothingTypedLeavesTheThreeRevealedBoxesAndCountsSixWrong)
{
    Exercise e(1, 1);
    e.calcolo.cmdconferma_Click();
    EXPECT_EQ(e.calcolo.state().errori, 6);
    // Pattern 1 reveals boxes 1, 3 and 5 of square 1 (2, 4, 5). Those already match, and the other
    // six empty boxes are the six errors.
    EXPECT_EQ(e.screen.boxes, (Grid{"2", "", "4", "", "5", "", "", "", ""}));
    EXPECT_EQ(e.screen.message, std::string("Attento... Correggiti!"));
    EXPECT_EQ(e.screen.key, "15");
    // Both counts come from the check itself: one check starts the timer once and focuses the
    // first box once.
    EXPECT_EQ(e.screen.timerEnabled, 1);
    EXPECT_EQ(e.screen.focusedFirstBox, 1);
}

TEST(Check, ARightGridPraisesClearsAndDealsTheNextExerciseWithoutReseeding)
{
    Exercise e(11, 3);
    e.screen.type(kSquare11);
    // Queues the deal that a right grid triggers: square 18, pattern 4.
    e.random.deal(18, 4);
    // The write log is cleared so that it holds only what the check writes.
    e.screen.writes.clear();
    e.calcolo.cmdconferma_Click();

    EXPECT_EQ(e.calcolo.state().errori, 0);
    EXPECT_EQ(e.screen.message, std::string("Bravo!"));
    EXPECT_EQ(e.screen.boxes, (Grid{"3", "", "1", "", "", "", "7", "", ""}));
    EXPECT_EQ(e.screen.key, "12");
    // The nine writes empty every box. Then pattern 4 writes boxes 1, 3 and 7 with square 18's
    // values 3, 1 and 7.
    EXPECT_EQ(e.screen.writes, (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8, 9, 1, 3, 7}))
        << "all nine emptied in order, then the new pattern";
    // The one reseed is from carica in the constructor; the new deal after success draws without
    // reseeding.
    EXPECT_EQ(e.random.reseeds, 1) << "only the load reseeds";
    EXPECT_EQ(e.screen.timerEnabled, 1);
    EXPECT_EQ(e.screen.focusedFirstBox, 1);
}

TEST(Check, ASuccessMayDealTheSameSquareAndPatternAgain)
{
    Exercise e(1, 1);
    // The full grid of square 1, queued to be dealt again with the same pattern; nothing stops a
    // repeat.
    e.screen.type({"2", "9", "4", "7", "5", "3", "6", "1", "8"});
    e.random.deal(1, 1);
    e.calcolo.cmdconferma_Click();
    EXPECT_EQ(e.screen.message, std::string("Bravo!"));
    EXPECT_EQ(e.screen.boxes, (Grid{"2", "", "4", "", "5", "", "", "", ""}));
}

TEST(Check, AnOverwrittenRevealedBoxIsEmptiedAndNotWrittenBack)
{
    Exercise e(1, 1);
    // Box 1 holds 3 where square 1 has 2, so there is exactly one error.
    e.screen.type({"3", "9", "4", "7", "5", "3", "6", "1", "8"});
    e.calcolo.cmdconferma_Click();
    EXPECT_EQ(e.calcolo.state().errori, 1);
    EXPECT_EQ(e.screen.boxes[0], "");
    e.calcolo.cmdconferma_Click();
    // After the first check box 1 is empty, and an empty box is wrong, so the verdict and the
    // blank stay.
    EXPECT_EQ(e.screen.boxes[0], "") << "checking again repeats the verdict";
    EXPECT_EQ(e.screen.message, std::string("Attento... Correggiti!"));
}

// The grid is compared with the stored square, not added up: another magic
// square with the same key is wrong wherever it differs.
TEST(Check, AnotherMagicSquareWithTheSameKeyIsWrongWhereItDiffers)
{
    Exercise e(1, 1); // 2 9 4 / 7 5 3 / 6 1 8
    e.screen.type({"2", "7", "6", "9", "5", "1", "4", "3", "8"}); // its transpose
    e.calcolo.cmdconferma_Click();
    // The transpose agrees only on the diagonal boxes 1, 5 and 9, so six boxes are wrong and
    // emptied.
    EXPECT_EQ(e.calcolo.state().errori, 6);
    EXPECT_EQ(e.screen.boxes, (Grid{"2", "", "", "", "5", "", "", "", "8"}));
}

TEST(Check, ASecondCheckReplacesTheMessage)
{
    Exercise e(1, 1);
    e.calcolo.cmdconferma_Click();
    e.screen.type({"2", "9", "4", "7", "5", "3", "6", "1", "8"});
    e.random.deal(3, 3);
    e.calcolo.cmdconferma_Click();
    EXPECT_EQ(e.screen.message, std::string("Bravo!"));
    // Each check starts the timer again: once for the wrong check, once for the right one.
    EXPECT_EQ(e.screen.timerEnabled, 2);
}

TEST(Timer, ATickWipesTheMessageAndNothingElse)
{
    Exercise e(1, 1);
    e.calcolo.cmdconferma_Click();
    const Grid boxes = e.screen.boxes;
    e.calcolo.Timer_Timer();
    EXPECT_EQ(e.screen.message, "");
    e.calcolo.Timer_Timer();
    EXPECT_EQ(e.screen.message, "");
    EXPECT_EQ(e.screen.boxes, boxes);
    EXPECT_EQ(e.screen.key, "15");
    // The tick changes neither the boxes, the key nor the dealt square.
    EXPECT_EQ(e.calcolo.state().numero.number(), 1);
}
