/*
 * Chooses an atlas size and a place for each sprite by packing them on shelves. Pack checks the
 * items, sorts them tallest first, lists the sizes with enough area and tries them from the
 * smallest area up. Shelve serves twice: as a dry run that tells the height needed at a width,
 * then, for the first size that fits, to record the placements. Both runs must use the same order,
 * width and padding, or the recorded places may not fit the size chosen.
 */
#include "AtlasPacker.h"

#include <algorithm>
#include <cstdint>
#include <numeric>
#include <set>
#include <tuple>

namespace atlas {

namespace {

// Gives the smallest power of two not below value: 33 gives 64, 32 stays 32.
int NextPowerOfTwo(int value) {
    int p = 1;
    while (p < value)
        p *= 2;
    return p;
}

std::string Size(int w, int h) {
    return std::to_string(w) + "x" + std::to_string(h);
}

} // namespace

// Fills shelves from left to right and returns the total height used. With cells 20, 20 and 30
// wide and a width of 64, the third would end at 70, so it opens a new shelf below the tallest
// cell of the first.
int AtlasPacker::Shelve(const std::vector<Item>& items, const std::vector<size_t>& order, int width,
                        int padding, std::vector<Placement>* placements) {
    int x = 0, shelfTop = 0, shelfHeight = 0;
    for (size_t index : order) {
        const Item& item = items[index];
        const int cellW = item.width + 2 * padding;
        const int cellH = item.height + 2 * padding;
        // The x > 0 test keeps a shelf from being closed while empty. A cell wider than the atlas
        // would still be placed, so callers must pass a width no smaller than the widest cell.
        if (x > 0 && x + cellW > width) {
            shelfTop += shelfHeight;
            x = 0;
            shelfHeight = 0;
        }
        // A placement holds the sprite's own corner, inside its padding, while x advances by whole
        // cells.
        if (placements) {
            placements->push_back(
                {index, x + padding, shelfTop + padding, item.width, item.height});
        }
        x += cellW;
        shelfHeight = std::max(shelfHeight, cellH);
    }
    return shelfTop + shelfHeight;
}

std::optional<AtlasPacker::Layout> AtlasPacker::Pack(const std::vector<Item>& items, int maxSize,
                                                     int padding, const std::string& atlasLabel,
                                                     std::string& error) {
    if (items.empty()) {
        error = atlasLabel + ": no sprites to pack";
        return std::nullopt;
    }
    if (maxSize < 1 || padding < 0 || 2 * padding >= maxSize) {
        error = atlasLabel + ": atlas size " + std::to_string(maxSize) + " with " +
                std::to_string(padding) + " px padding holds nothing";
        return std::nullopt;
    }
    std::set<std::string> names;
    int widest = 0, tallest = 0;
    int64_t area = 0;
    for (const Item& item : items) {
        const std::string& label = item.label.empty() ? item.name : item.label;
        if (!names.insert(item.name).second) {
            error = label + ": a second sprite named " + item.name;
            return std::nullopt;
        }
        if (item.width < 1 || item.height < 1) {
            error = label + ": empty sprite (" + Size(item.width, item.height) + ")";
            return std::nullopt;
        }
        if (item.width > maxSize - 2 * padding || item.height > maxSize - 2 * padding) {
            error = label + ": " + Size(item.width, item.height) + " pixels with " +
                    std::to_string(padding) + " px padding do not fit in a " +
                    Size(maxSize, maxSize) + " atlas";
            return std::nullopt;
        }
        widest = std::max(widest, item.width + 2 * padding);
        tallest = std::max(tallest, item.height + 2 * padding);
        area += int64_t(item.width + 2 * padding) * (item.height + 2 * padding);
    }

    std::vector<size_t> order(items.size());
    std::iota(order.begin(), order.end(), size_t{0});
    // Tallest first puts sprites of similar height on one shelf, which wastes less. Names are
    // unique by now, so the tie-break makes the places independent of the order of the inputs.
    std::sort(order.begin(), order.end(), [&](size_t a, size_t b) {
        if (items[a].height != items[b].height) return items[a].height > items[b].height;
        return items[a].name < items[b].name;
    });

    // Every power-of-two side from the largest cell up, and the maximum itself when it is not
    // a power of two.
    auto sides = [maxSize](int from) {
        // With a maximum of 1000 and a largest cell of 100 this gives 128, 256, 512 and 1000.
        std::vector<int> out;
        for (int s = NextPowerOfTwo(from); s < maxSize; s *= 2)
            out.push_back(s);
        out.push_back(maxSize);
        return out;
    };
    struct Candidate {
        int w, h;
    };
    std::vector<Candidate> candidates;
    for (int w : sides(widest))
        for (int h : sides(tallest))
            if (int64_t(w) * h >= area) candidates.push_back({w, h});
    // Smallest area first, then the squarer shape, then the wider one: 64x64 comes before 128x32,
    // and that before 32x128.
    std::sort(candidates.begin(), candidates.end(), [](const Candidate& a, const Candidate& b) {
        return std::make_tuple(int64_t(a.w) * a.h, std::max(a.w, a.h), -a.w) <
               std::make_tuple(int64_t(b.w) * b.h, std::max(b.w, b.h), -b.w);
    });

    for (const Candidate& c : candidates) {
        // Enough area does not prove a fit, since shelves leave gaps at their ends and above
        // shorter sprites.
        if (Shelve(items, order, c.w, padding, nullptr) > c.h) continue;
        Layout layout{c.w, c.h, {}};
        layout.placements.reserve(items.size());
        Shelve(items, order, c.w, padding, &layout.placements);
        return layout;
    }
    error = atlasLabel + ": " + std::to_string(items.size()) + " sprites (" + std::to_string(area) +
            " pixels with padding) do not fit together in a " + Size(maxSize, maxSize) + " atlas";
    return std::nullopt;
}

} // namespace atlas
