/*
 * Checks how layers are named, gathered into masks and told to ignore each other. Each test works
 * on a fresh table wired to a captured log, so it can check both the answer and whether a message
 * was written. Failed lookups are expected to give -1 or an empty string, and bad layer numbers to
 * leave the table as it was.
 */
#include <gtest/gtest.h>

#include "engine/core/log.h"
#include "engine/physics/layers.h"

namespace physics_test {
namespace {

class LayersTest : public ::testing::Test {
protected:
    // This body runs after both members are built, so the capture holds nothing logged while
    // layers was being made.
    LayersTest() {
        log.SetEcho(false);
        log.StartCapture();
    }
    // Must stay declared before layers, which is constructed from it.
    engine::Log log;
    engine::Layers layers{log};
};

TEST_F(LayersTest, NamesMapBothWays) {
    EXPECT_EQ(layers.NameToLayer("Default"), 0);
    layers.SetLayerName(8, "Player");
    layers.SetLayerName(31, "Enemy");
    EXPECT_EQ(layers.NameToLayer("Player"), 8);
    EXPECT_EQ(layers.NameToLayer("Enemy"), 31);
    EXPECT_EQ(layers.LayerToName(8), "Player");
    EXPECT_EQ(layers.NameToLayer("Wall"), -1);
    // Unnamed layers read back as the empty string, yet looking up the empty string must not find
    // one of them.
    EXPECT_EQ(layers.NameToLayer(""), -1);
    EXPECT_EQ(layers.LayerToName(9), "");
    EXPECT_EQ(layers.LayerToName(32), "");
    EXPECT_EQ(layers.LayerToName(-1), "");

    layers.SetLayerName(8, "Hero");  // renaming frees the old name
    EXPECT_EQ(layers.NameToLayer("Player"), -1);
    EXPECT_EQ(layers.NameToLayer("Hero"), 8);
}

TEST_F(LayersTest, MaskCoversNamedLayersAndLogsUnknownOnes) {
    layers.SetLayerName(3, "Wall");
    layers.SetLayerName(31, "Enemy");
    EXPECT_EQ(layers.GetMask({"Wall", "Enemy"}), (1u << 3) | (1u << 31));
    EXPECT_TRUE(log.Captured().empty());

    const std::vector<std::string> names{"Wall", "Ghost"};
    // An unknown name adds no bit and does not spoil the rest of the mask.
    EXPECT_EQ(layers.GetMask(names), 1u << 3);
    EXPECT_TRUE(log.Contains("Ghost"));
}

TEST_F(LayersTest, IgnoringIsSymmetricAndReversible) {
    EXPECT_FALSE(layers.GetIgnoreLayerCollision(2, 9));
    layers.IgnoreLayerCollision(2, 9);
    EXPECT_TRUE(layers.GetIgnoreLayerCollision(2, 9));
    EXPECT_TRUE(layers.GetIgnoreLayerCollision(9, 2));
    EXPECT_FALSE(layers.Collide(9, 2));
    EXPECT_TRUE(layers.Collide(9, 9));
    EXPECT_EQ(layers.CollisionMask(2), engine::kAllLayers & ~(1u << 9));

    layers.IgnoreLayerCollision(9, 2, false);
    EXPECT_TRUE(layers.Collide(2, 9));

    layers.IgnoreLayerCollision(4, 4);
    EXPECT_FALSE(layers.Collide(4, 4));
    EXPECT_TRUE(layers.Collide(4, 5));
}

TEST_F(LayersTest, OutOfRangeLayersAreLoggedAndChangeNothing) {
    layers.IgnoreLayerCollision(2, 40);
    layers.SetLayerName(-1, "Nowhere");
    EXPECT_EQ(log.Captured().size(), 2u);
    EXPECT_EQ(layers.NameToLayer("Nowhere"), -1);
    // Layer 2 was the valid half of the refused pair, and its mask must be untouched too.
    EXPECT_EQ(layers.CollisionMask(2), engine::kAllLayers);
}

}  // namespace
}  // namespace physics_test
