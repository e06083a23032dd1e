// SPDX-FileCopyrightText: 2026 The Cifrella developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "calcolo.h"
#include "fake_screen.h"
#include "reference_tables.h"
#include "scripted_random.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

using puzzle::Calcolo;
using puzzle::Variant;

namespace {

// nextafter toward 0 gives the largest single below 1, the top of the draw range.
const float kLargestBelowOne = std::nextafter(1.0f, 0.0f);

// A Table never calls carica, so no reseed happens, and each deal uses exactly the two numbers it
// queues.
struct Table {
    FakeScreen screen;
    ScriptedRandom random;
    Calcolo calcolo{screen, random};

    // Deals the square (the first pattern): the tables keep each square dealt.
    void deal(int numero)
    {
        random.deal(numero, 1);
        calcolo.nuovoesercizio();
    }
};

// An exercise whose square number is one the deal never gives.
struct Outside {
    // Builds the state directly with numero set to a value the draw cannot produce, skipping the
    // deal.
    FakeScreen screen;
    ScriptedRandom random;
    Calcolo calcolo;

    // The designated initialisers must follow PuzzleState's member order, schema before numero.
    // schema is left empty.
    explicit Outside(float numero)
        : calcolo(screen, random, puzzle::PuzzleState{.schema = {}, .numero = Variant::single(numero)})
    {
    }
};

} // namespace

// --- the draw Int(r × n + 1) -------------------------------------------------

TEST(Draw, BoundariesOfTheSquareAndPatternDraws)
{
    // drawWhole takes the whole part of r × n + 1. For example, 0.5 × 27 + 1 = 14.5 gives 14, and
    // 0.999999 × 27 + 1 ≈ 27.99997 gives 27.
    EXPECT_EQ(puzzle::drawWhole(0.0f, 27), 1);
    EXPECT_EQ(puzzle::drawWhole(0.5f, 27), 14);
    EXPECT_EQ(puzzle::drawWhole(0.999999f, 27), 27);
    EXPECT_EQ(puzzle::drawWhole(0.0f, 9), 1);
    EXPECT_EQ(puzzle::drawWhole(0.999999f, 9), 9);
}

// In single precision r × 27 + 1 rounds up to 28 for r just below 1; the
// draw must still land on the last square.
TEST(Draw, TheLargestSinglesBelowOneStayInsideTheCatalogue)
{
    float r = kLargestBelowOne;
    // Walks down from the largest single through the next 99999 smaller ones, each checked against
    // both the square and the pattern draws.
    for (int i = 0; i < 100000; ++i, r = std::nextafter(r, 0.0f)) {
        ASSERT_EQ(puzzle::drawWhole(r, 27), 27) << r;
        ASSERT_EQ(puzzle::drawWhole(r, 9), 9) << r;
    }
}

TEST(Draw, ANumberOutsideTheUnitIntervalIsAnErrorNotASubscript)
{
    // Any r outside [0, 1) throws logic_error instead of giving an index past the tables: 1,
    // negatives, NaN and infinity alike.
    EXPECT_THROW(puzzle::drawWhole(1.0f, 27), std::logic_error);
    EXPECT_THROW(puzzle::drawWhole(-0.001f, 27), std::logic_error);
    EXPECT_THROW(puzzle::drawWhole(std::numeric_limits<float>::quiet_NaN(), 9), std::logic_error);
    EXPECT_THROW(puzzle::drawWhole(std::numeric_limits<float>::infinity(), 9), std::logic_error);
}

// --- magazzino -----------------------------------------------------------------

TEST(Magazzino, LoadsTheFirstAndLastSquaresWithTheirKeys)
{
    Table t;
    // Dealing 27 after 1 also shows that loading a second square keeps the first.
    t.deal(1);
    t.deal(27);
    const auto& s = t.calcolo.state();
    const int first[] = {2, 9, 4, 7, 5, 3, 6, 1, 8};
    const int last[] = {18, 23, 16, 17, 19, 21, 22, 15, 20};
    for (int c = 1; c <= 9; ++c) {
        // tabella is indexed [cell][square], both 1-based as the game counts them.
        EXPECT_EQ(s.tabella[c][1], Variant::integer(static_cast<std::int16_t>(first[c - 1])));
        EXPECT_EQ(s.tabella[c][27], Variant::integer(static_cast<std::int16_t>(last[c - 1])));
    }
    EXPECT_EQ(s.chiavi[1], Variant::integer(15));
    EXPECT_EQ(s.chiavi[27], Variant::integer(57));
}

TEST(Magazzino, TheZeroOfSquare8IsAValueNotAnEmptyElement)
{
    Table t;
    t.deal(8);
    // The stored zero is an integer whose text is "0", not an empty element. That keeps a typed
    // "0" right and an empty box wrong.
    EXPECT_TRUE(t.calcolo.state().tabella[8][8].isInteger());
    EXPECT_EQ(t.calcolo.state().tabella[8][8].text(), "0");
}

TEST(Magazzino, ANumberOutsideTheCatalogueStoresNothing)
{
    // Covers below range, above range, a non-whole value and a negative. None of them matches a
    // square, so no key or cell is stored.
    for (float n : {0.0f, 28.0f, 3.5f, -1.0f}) {
        Outside t(n);
        t.calcolo.magazzino();
        const auto& s = t.calcolo.state();
        // The loops include index 0 of both dimensions, which the tables also hold.
        for (int k = 0; k <= 27; ++k) {
            EXPECT_TRUE(s.chiavi[k].isEmpty()) << n;
            for (int c = 0; c <= 9; ++c)
                EXPECT_TRUE(s.tabella[c][k].isEmpty()) << n;
        }
    }
    Table empty;
    empty.calcolo.magazzino(); // numero never set: compares as 0
    EXPECT_TRUE(empty.calcolo.state().chiavi[0].isEmpty());
}

// Square 12's columns are compared after loading 5 twice; reloading the same square must leave the
// others alone.
TEST(Magazzino, LoadingAnotherSquareKeepsTheColumnsAlreadyLoaded)
{
    Table t;
    t.deal(12);
    const auto before = t.calcolo.state();
    t.deal(5);
    t.deal(5);
    const auto& after = t.calcolo.state();
    for (int c = 1; c <= 9; ++c)
        EXPECT_EQ(after.tabella[c][12], before.tabella[c][12]);
    EXPECT_EQ(after.chiavi[12], Variant::integer(18));
    EXPECT_EQ(after.chiavi[5], Variant::integer(36));
    // Square 6 was never dealt, so its key slot stays empty.
    EXPECT_TRUE(after.chiavi[6].isEmpty());
}

TEST(Magazzino, ASquareNumberOutsideTheTablesIsASubscriptErrorOnRead)
{
    // cella and chiave read at numero without loading. 28 and −1 fall outside the tables and raise
    // SubscriptError, while 13 is inside but empty.
    EXPECT_THROW(Outside(28).calcolo.cella(1), puzzle::SubscriptError);
    EXPECT_THROW(Outside(-1).calcolo.chiave(), puzzle::SubscriptError);
    EXPECT_TRUE(Outside(13).calcolo.cella(1).isEmpty()) << "a square never loaded reads as empty";
}

// --- nuovoesercizio --------------------------------------------------------------

struct DealCase {
    int numero, schema;
    // The pairs are in write order, so they check both the texts and the order the screen log
    // records.
    std::vector<std::pair<int, std::string>> boxes; // in the order written
    std::string key;
};

class Deal : public ::testing::TestWithParam<DealCase> { };

TEST_P(Deal, WritesThePatternsThreeBoxesInOrderAndTheKey)
{
    const DealCase& c = GetParam();
    Table t;
    t.random.deal(c.numero, c.schema);
    t.calcolo.nuovoesercizio();

    // The drawn numero and schema are kept as singles equal to the whole numbers drawn.
    EXPECT_EQ(t.calcolo.state().numero, Variant::single(static_cast<float>(c.numero)));
    EXPECT_EQ(t.calcolo.state().schema, Variant::single(static_cast<float>(c.schema)));
    std::vector<int> order;
    for (const auto& [box, text] : c.boxes) {
        order.push_back(box);
        EXPECT_EQ(t.screen.boxes[static_cast<std::size_t>(box - 1)], text) << "txt" << box;
    }
    EXPECT_EQ(t.screen.writes, order);
    // Exactly three boxes hold text, since the screen started empty.
    EXPECT_EQ(t.screen.filledBoxes(), 3);
    EXPECT_EQ(t.screen.key, c.key);
    EXPECT_EQ(t.screen.message, "");
    // nuovoesercizio alone neither starts the timer nor moves the focus; in the check tests both
    // happen after a check.
    EXPECT_EQ(t.screen.timerEnabled, 0);
    EXPECT_EQ(t.screen.focusedFirstBox, 0);
}

// For example, square 8 with pattern 5 writes boxes 7, 8 and 5 with 10, 0 and 8, and shows key 24.
INSTANTIATE_TEST_SUITE_P(Exercises, Deal,
    ::testing::Values(DealCase{1, 1, {{1, "2"}, {3, "4"}, {5, "5"}}, "15"},
        DealCase{18, 4, {{1, "3"}, {3, "1"}, {7, "7"}}, "12"}, DealCase{8, 5, {{7, "10"}, {8, "0"}, {5, "8"}}, "24"},
        DealCase{22, 7, {{4, "18"}, {9, "21"}, {5, "20"}}, "60"},
        DealCase{27, 9, {{8, "15"}, {3, "16"}, {5, "19"}}, "57"}));

// Every square with every pattern: the three boxes of the pattern, in its
// order, show that square's values, and the key is the square's.
class EveryDeal : public ::testing::TestWithParam<int> { };

TEST_P(EveryDeal, ShowsTheSquaresValuesInThePatternsBoxesAndItsKey)
{
    const int square = GetParam();
    const auto& expected = reference::kSquares[static_cast<std::size_t>(square - 1)];
    for (int pattern = 1; pattern <= 9; ++pattern) {
        // A fresh Table for each pattern keeps the write log to one deal.
        Table t;
        t.random.deal(square, pattern);
        t.calcolo.nuovoesercizio();
        std::vector<int> order;
        std::array<std::string, 9> boxes{};
        // The expected order and texts come from the reference patterns and squares, not from the
        // code under test.
        for (int box : reference::kPatterns[static_cast<std::size_t>(pattern - 1)]) {
            order.push_back(box);
            boxes[static_cast<std::size_t>(box - 1)] = std::to_string(expected.cells[static_cast<std::size_t>(box - 1)]);
        }
        EXPECT_EQ(t.screen.writes, order) << "pattern " << pattern;
        EXPECT_EQ(t.screen.boxes, boxes) << "pattern " << pattern;
        EXPECT_EQ(t.screen.key, std::to_string(expected.key)) << "pattern " << pattern;
    }
}

// The range 1..27 is half-open at 28.
INSTANTIATE_TEST_SUITE_P(Catalogue, EveryDeal, ::testing::Range(1, 28));

TEST(Deal, OnBoxesThatAreNotEmptyChangesOnlyThePatternsThree)
{
    Table t;
    t.screen.type({"a", "b", "c", "d", "e", "f", "g", "h", "i"});
    t.random.deal(1, 2); // txt9, txt3, txt5
    t.calcolo.nuovoesercizio();
    EXPECT_EQ(t.screen.boxes, (std::array<std::string, 9>{"a", "b", "4", "d", "5", "f", "g", "h", "8"}));
}

// carica reseeds and draws 4 and 1, then nuovoesercizio draws 9 and 8. That makes four draws, one
// reseed, and square 9's key 33 on screen.
TEST(Deal, TwoDealsDrawSquarePatternSquarePatternWithoutReseeding)
{
    Table t;
    t.random.deal(4, 1);
    t.random.deal(9, 8);
    t.calcolo.carica();
    t.calcolo.nuovoesercizio();
    EXPECT_EQ(t.random.reseeds, 1);
    EXPECT_EQ(t.random.draws, 4);
    EXPECT_EQ(t.calcolo.state().numero.number(), 9);
    EXPECT_EQ(t.calcolo.state().schema.number(), 8);
    EXPECT_EQ(t.screen.key, "33");
}

TEST(Deal, LoadReseedsBeforeItDraws)
{
    // Randomize is overridden without calling the base, so reseeds is not counted here; only the
    // log shows it.
    struct Recorder : ScriptedRandom {
        std::string log;
        float Rnd() override
        {
            log += 'r';
            return ScriptedRandom::Rnd();
        }
        void Randomize() override { log += 'R'; }
    } random;
    random.deal(1, 1);
    FakeScreen screen;
    Calcolo calcolo(screen, random);
    calcolo.carica();
    // "R" then two "r": the reseed comes before the square and pattern draws.
    EXPECT_EQ(random.log, "Rrr");
}
