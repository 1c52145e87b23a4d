/*
 * Pins the results of the stateless helpers for stepping, angles, curves, number formatting, XML
 * lookup and hashing, mostly with tables of inputs and expected values. The XML tests share a
 * fixture that holds one good and one malformed document in memory and captures the log, because a
 * failed load shows up as an empty document plus an error line. Several cases sit on a boundary,
 * such as a half turn or a rounding tie, and fix which way it falls.
 */
#include <gtest/gtest.h>

#include "platform/Log.h"
#include "text/QuillonUtility.h"

namespace QuillonGames {
namespace {

using engine::Vector2;
using engine::Vector3;
using U = QuillonUtility;

TEST(QuillonUtilityTest, LerpMovesByAtMostTheStep) {
    EXPECT_FLOAT_EQ(U::Lerp(0, 10, 3), 3);
    EXPECT_FLOAT_EQ(U::Lerp(10, 0, 3), 7);
    // A step of 12 over a gap of 10 stops at the target instead of passing it.
    EXPECT_FLOAT_EQ(U::Lerp(0, 10, 12), 10);
    EXPECT_FLOAT_EQ(U::Lerp(10, 0, 12), 0);
    EXPECT_FLOAT_EQ(U::Lerp(5, 5, 1), 5);
}

TEST(QuillonUtilityTest, AnglesNormaliseIntoOneTurn) {
    // The result lies in [0, 360). The last case guards the upper end: in float, -1e-8 + 360
    // rounds to exactly 360, which must still come out as 0.
    const std::pair<float, float> cases[] = {{0, 0},    {360, 0}, {370, 10},  {-10, 350},
                                             {-720, 0}, {725, 5}, {-1e-8f, 0}};
    for (auto [angle, expected] : cases)
        EXPECT_FLOAT_EQ(U::ToAngle(angle), expected) << angle;
}

TEST(QuillonUtilityTest, LerpAngleTakesTheShorterArc) {
    struct Case {
        float from, to, step, expected;
    };
    // From 350 to 10 the short way is 20 degrees up through 0, so a step of 5 gives 355 and a step
    // of 25 stops at 10. An exact half turn takes the way that does not cross 0: 0 to 180 rises to
    // 30, while 180 to 0 falls to 150. From 300 to 100 the direct gap is 200 but the way through 0
    // is 160, hence 330.
    const Case cases[] = {
        {350, 10, 5, 355},  {350, 10, 25, 10},  {10, 350, 5, 5},  {10, 350, 30, 350}, {350, 10, 10, 0},
        {10, 50, 15, 25},   {50, 10, 15, 35},   {0, 180, 30, 30}, {180, 0, 30, 150},  {90, 270, 10, 100},
        {270, 90, 10, 260}, {-10, 370, 5, 355}, {720, 0, 5, 0},   {10, 50, 40, 50},   {300, 100, 30, 330},
    };
    for (const auto& c : cases)
        EXPECT_NEAR(U::LerpAngle(c.from, c.to, c.step), c.expected, 1e-4f)
            << c.from << " -> " << c.to << " by " << c.step;
}

// The result is the first angle minus the second, wrapped: 10 - 350 = -340, which becomes 20.
TEST(QuillonUtilityTest, AngleDistanceIsSignedAndWrapped) {
    EXPECT_FLOAT_EQ(U::AngleDistance(10, 350), 20);
    EXPECT_FLOAT_EQ(U::AngleDistance(350, 10), -20);
    EXPECT_FLOAT_EQ(U::AngleDistance(90, 30), 60);
    EXPECT_FLOAT_EQ(U::AngleDistance(-30, 30), -60);
    // At half a turn both signs describe the same distance, so the test leaves the sign open.
    EXPECT_FLOAT_EQ(std::fabs(U::AngleDistance(0, 180)), 180);
}

TEST(QuillonUtilityTest, DirectionAngleCountsCounterClockwiseFromX) {
    // The zero vector has no direction and is expected to give 0.
    const std::pair<Vector2, float> cases[] = {{{1, 0}, 0},    {{1, 1}, 45},   {{0, 1}, 90}, {{-1, 0}, 180},
                                               {{0, -1}, 270}, {{1, -1}, 315}, {{0, 0}, 0}};
    for (auto [direction, expected] : cases) {
        EXPECT_NEAR(U::ToAngle(direction), expected, 1e-3f) << direction.x << "," << direction.y;
        EXPECT_NEAR(U::ToAngle(Vector3(direction)), expected, 1e-3f) << direction.x << "," << direction.y;
    }
}

TEST(QuillonUtilityTest, BezierRunsFromFirstToLastPoint) {
    Vector2 p0{0, 0}, p1{1, 2}, p2{2, 0};
    EXPECT_EQ(U::Bezier3(0, p0, p1, p2), p0);
    EXPECT_EQ(U::Bezier3(1, p0, p1, p2), p2);
    // Halfway along, the three points weigh 1/4, 1/2 and 1/4: x = 0.5 * 1 + 0.25 * 2 = 1 and y =
    // 0.5 * 2 = 1. In the 3D case below, z = 0.25 * 4 = 1.
    EXPECT_EQ(U::Bezier3(0.5f, p0, p1, p2), (Vector2{1, 1}));
    EXPECT_EQ(U::Bezier3(0.5f, Vector3(p0), Vector3(p1), Vector3{2, 0, 4}), (Vector3{1, 1, 1}));
}

TEST(QuillonUtilityTest, CoinsShowTwoDecimalsOnlyWithAFraction) {
    // The negative cases show no decimals: -5.25 gives "-5", and -0.5 gives "0" without a minus
    // sign.
    const std::pair<double, const char*> cases[] = {
        {5.0, "5"},   {5.25, "5.25"}, {5.5, "5.50"}, {0, "0"},
        {-3.0, "-3"}, {-5.25, "-5"},  {-0.5, "0"},   {1234567, "1234567"},
    };
    for (auto [value, expected] : cases)
        EXPECT_EQ(U::ToCoins(value), expected) << value;
}

TEST(QuillonUtilityTest, ValuesUseTheGivenDecimals) {
    EXPECT_EQ(U::ToValue(2.5, "F3"), "2.500");
    // 2.25 is exact in binary, so this is a true tie, and it goes to the even digit: 2.2, not 2.3.
    EXPECT_EQ(U::ToValue(2.25, "F1"), "2.2");
    // A whole number drops its decimals whatever the format asks for.
    EXPECT_EQ(U::ToValue(7.0, "F3"), "7");
    EXPECT_EQ(U::ToValue(2.75, "F0"), "3");
    engine::LogCapture log;
    EXPECT_EQ(U::ToValue(2.5, "N2"), "2.50");
    EXPECT_TRUE(log.Has(engine::LogLevel::Error, "ToValue: unsupported format \"N2\"; using F2"));
}

class XmlTest : public ::testing::Test {
protected:
    // The children of the sample level are a, b, a, c, a, at positions 0 to 4; the index checks
    // below rely on that order.
    XmlTest() : assets_(std::vector<std::filesystem::path>{}) {
        assets_.AddText("Levels/sample",
                        R"(<level moves="12.5" name="Pond"><a/><b/><a id="2"/><c/><a id="4"/></level>)");
        assets_.AddText("Levels/broken", "<level><a></level>");
    }

    engine::Assets assets_;
    engine::LogCapture log_;
};

TEST_F(XmlTest, NodesAndAttributesByName) {
    pugi::xml_document document = U::GetDocument(assets_, "Levels/sample");
    pugi::xml_node level = U::GetNodeByName(document, "level");
    ASSERT_TRUE(level);
    EXPECT_FLOAT_EQ(U::GetAttributeValue(level, "moves"), 12.5f);
    EXPECT_EQ(U::GetAttributeValue(level, "absent"), 0);
    EXPECT_EQ(U::GetAttributeValueString(level, "name"), "Pond");
    EXPECT_EQ(U::GetAttributeValueString(level, "absent"), "");
    EXPECT_FALSE(U::GetNodeByName(level, "z"));
    // Names match by exact case.
    EXPECT_FALSE(U::GetNodeByName(level, "A"));
}

TEST_F(XmlTest, NextNodeWalksOnFromTheIndex) {
    pugi::xml_document document = U::GetDocument(assets_, "Levels/sample");
    pugi::xml_node level = document.child("level");
    // The index is both input and output: the search starts at that child and leaves the index one
    // past the match. The matches at 0, 2 and 4 therefore leave 1, 3 and 5, and a failed search
    // leaves 5, the number of children.
    int index = 0;
    EXPECT_STREQ(U::GetNextNodeByName(level, "a", index).name(), "a");
    EXPECT_EQ(index, 1);
    EXPECT_EQ(U::GetNextNodeByName(level, "a", index).attribute("id").as_int(), 2);
    EXPECT_EQ(index, 3);
    EXPECT_EQ(U::GetNextNodeByName(level, "a", index).attribute("id").as_int(), 4);
    EXPECT_EQ(index, 5);
    EXPECT_FALSE(U::GetNextNodeByName(level, "a", index));
    EXPECT_EQ(index, 5);

    index = 0;
    EXPECT_STREQ(U::GetNextNodeByName(level, "c", index).name(), "c");
    EXPECT_EQ(index, 4);
    index = 0;
    EXPECT_FALSE(U::GetNextNodeByName(level, "missing", index));
    EXPECT_EQ(index, 5);
}

TEST_F(XmlTest, BadDocumentsAreEmptyAndLogged) {
    // pugixml can keep the nodes it read before an error, so an empty result here means the
    // partial tree is not handed on.
    EXPECT_FALSE(U::GetDocument(assets_, "Levels/broken").first_child());
    EXPECT_TRUE(log_.HasFragment("GetDocument error: Levels/broken: "));
    EXPECT_FALSE(U::GetDocument(assets_, "Levels/none").first_child());
    EXPECT_TRUE(log_.Has(engine::LogLevel::Error, "GetDocument error: Levels/none: not found"));
}

TEST(QuillonUtilityTest, Md5OfKnownTexts) {
    EXPECT_EQ(U::Md5(""), "d41d8cd98f00b204e9800998ecf8427e");
    EXPECT_EQ(U::Md5("abc"), "900150983cd24fb0d6963f7d28e17f72");
    // Text outside ASCII pins the bytes that are hashed. Settings are stored under these hashes,
    // so a change in the result would make saved values unreachable.
    EXPECT_EQ(U::Md5("Grüße"), "49c5f675b49037b6044b803ac9d1a6d7");
}

} // namespace
} // namespace QuillonGames
