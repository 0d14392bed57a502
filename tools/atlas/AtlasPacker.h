#pragma once

#include <optional>
#include <string>
#include <vector>

namespace atlas {

// Lays rectangles out on shelves in a power-of-two atlas. Each rectangle keeps a border of
// `padding` pixels of its own on every side (also along the atlas edges, since textures
// repeat), so filtering near one sprite never reads its neighbour.
class AtlasPacker {
public:
    struct Item {
        std::string name;
        int width = 0;
        int height = 0;
        std::string label; // names the item in messages (its file); the name when empty
    };
    // Where an item's pixels go, from the atlas' top-left corner (PNG row order).
    struct Placement {
        size_t item = 0; // index into the items given to Pack
        int x = 0;
        int y = 0;
        int width = 0;
        int height = 0;
    };
    struct Layout {
        int width = 0;
        int height = 0;
        std::vector<Placement> placements; // in packing order
    };

    // The layout of smallest area (then the squarer, then the wider) no larger than
    // maxSize x maxSize. Items are packed tallest first, equal heights by name, so the result
    // depends only on the set of items. nullopt with `error` naming the item when one alone
    // does not fit, or `atlasLabel` (the atlas file) when there is nothing to pack or all
    // together do not fit.
    static std::optional<Layout> Pack(const std::vector<Item>& items, int maxSize, int padding,
                                      const std::string& atlasLabel, std::string& error);

private:
    // Packs `order` on shelves `width` wide; returns the height used.
    static int Shelve(const std::vector<Item>& items, const std::vector<size_t>& order, int width,
                      int padding, std::vector<Placement>* placements);
};

} // namespace atlas
