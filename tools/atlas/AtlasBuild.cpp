/*
 * Turns a list of PNG files into one atlas picture and a JSON cut for each sprite. Run checks the
 * options, names and decodes the inputs, then packs, composes and encodes in memory before its
 * first write. The items and images vectors run in parallel, and a placement's item index is valid
 * for both. The atlas is written before the cuts, and old cuts are removed only once all the new
 * ones are written.
 */
#include "AtlasBuild.h"

#include "AtlasComposer.h"
#include "AtlasPacker.h"
#include "AtomicWriter.h"
#include "PngCodec.h"

#include <charconv>
#include <set>

namespace atlas {

namespace {

std::string JsonString(const std::string& text) {
    std::string out = "\"";
    for (char c : text) {
        // Where char is signed, a UTF-8 byte is negative and would count as a control byte in the
        // test against 0x20, so the comparison uses the unsigned value.
        const auto u = static_cast<unsigned char>(c);
        if (c == '"' || c == '\\') {
            out += '\\';
            out += c;
        } else if (u < 0x20) {
            static const char* hex = "0123456789abcdef";
            out += "\\u00";
            out += hex[u >> 4];
            out += hex[u & 15];
        } else {
            out += c;
        }
    }
    return out + "\"";
}

// to_chars ignores the locale, so the decimal mark is a point everywhere, as JSON needs, and it
// writes the shortest text that reads back as the same float: 0.5f gives 0.5.
std::string Number(float value) {
    char buffer[32];
    auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, value);
    return ec == std::errc() ? std::string(buffer, end) : std::string("100");
}

// The sprite name of `file`: its path below `root` without the extension, '/' separated.
bool SpriteName(const std::filesystem::path& file, const std::filesystem::path& root,
                std::string& name, std::string& error) {
    if (root.empty()) {
        name = file.stem().string();
    } else {
        const std::filesystem::path relative =
            file.lexically_normal().lexically_relative(root.lexically_normal());
        // The relative path is empty when the two have no common base, such as one absolute and
        // one relative path, and starts with ".." when the file lies outside root. The check works
        // on the text of the paths alone; symbolic links are not followed.
        if (relative.empty() || *relative.begin() == "..") {
            error = file.string() + ": not inside " + root.string();
            return false;
        }
        name = relative.parent_path().empty()
                   ? relative.stem().string()
                   : (relative.parent_path() / relative.stem()).generic_string();
    }
    if (name.empty()) {
        error = file.string() + ": no sprite name in this file name";
        return false;
    }
    return true;
}

} // namespace

std::string AtlasBuild::CutJson(const std::string& textureRef, const int rect[4],
                                float pixelsPerUnit) {
    return "{\n  \"texture\": " + JsonString(textureRef) + ",\n  \"rect\": [" +
           std::to_string(rect[0]) + ", " + std::to_string(rect[1]) + ", " +
           std::to_string(rect[2]) + ", " + std::to_string(rect[3]) +
           "],\n  \"pivot\": [0.5, 0.5],\n  \"pixelsPerUnit\": " + Number(pixelsPerUnit) + "\n}\n";
}

bool AtlasBuild::Run(const Options& options, std::string& error) {
    if (options.textureRef.size() < 2 || options.textureRef[0] != '@') {
        error = "the texture reference must be an asset path such as @sprites/Icons, not \"" +
                options.textureRef + "\"";
        return false;
    }
    // Written as a negation so that NaN is refused along with zero and negative values.
    if (!(options.pixelsPerUnit > 0.0f)) {
        error = "pixels per unit must be above 0";
        return false;
    }
    std::vector<AtlasPacker::Item> items;
    std::vector<RgbaImage> images;
    items.reserve(options.inputs.size());
    images.reserve(options.inputs.size());
    for (const std::filesystem::path& file : options.inputs) {
        std::string name;
        if (!SpriteName(file, options.root, name, error)) return false;
        auto image = PngCodec::Read(file, options.maxSize, error);
        if (!image) return false;
        items.push_back({name, image->width, image->height, file.string()});
        images.push_back(std::move(*image));
    }
    // Pack refuses two items of one name, such as a/Coin.png and b/Coin.png without a root, which
    // would otherwise both write Coin.json.
    auto layout = AtlasPacker::Pack(items, options.maxSize, options.padding,
                                    options.atlasFile.string(), error);
    if (!layout) return false;

    const RgbaImage picture = AtlasComposer::Compose(*layout, images, options.padding);
    const std::vector<unsigned char> png = PngCodec::Encode(picture);
    if (png.empty()) {
        error = options.atlasFile.string() + ": cannot encode the atlas as PNG";
        return false;
    }
    if (!AtomicWriter::Write(
            options.atlasFile,
            std::string_view(reinterpret_cast<const char*>(png.data()), png.size()), error)) {
        return false;
    }

    // Holds normalised paths, since the folder walk below looks its files up here by their
    // normalised path and would take a differently spelled one for stale.
    std::set<std::filesystem::path> written;
    // In an atlas 64 high, a sprite 16 high placed 2 below the top gets y = 64 - 2 - 16 = 46.
    for (const AtlasPacker::Placement& place : layout->placements) {
        // The engine counts sprite rows from the bottom; the layout from the top.
        const int rect[4] = {place.x, layout->height - place.y - place.height, place.width,
                             place.height};
        const std::filesystem::path cut =
            (options.cutFolder / (items[place.item].name + ".json")).lexically_normal();
        if (!AtomicWriter::Write(cut, CutJson(options.textureRef, rect, options.pixelsPerUnit),
                                 error)) {
            return false;
        }
        written.insert(cut);
    }

    std::error_code ec;
    // Stale files are collected first and removed after the walk, so the folder does not change
    // under the iterator.
    std::vector<std::filesystem::path> stale;
    for (auto it = std::filesystem::recursive_directory_iterator(options.cutFolder, ec);
         !ec && it != std::filesystem::recursive_directory_iterator(); it.increment(ec)) {
        if (it->is_regular_file(ec) && it->path().extension() == ".json" &&
            !written.count(it->path().lexically_normal())) {
            stale.push_back(it->path());
        }
    }
    for (const std::filesystem::path& file : stale) {
        // remove returns false with no error code when the file is already gone, which counts as
        // done.
        if (!std::filesystem::remove(file, ec) && ec) {
            error = file.string() + ": cannot remove this cut of a sprite that is gone (" +
                    ec.message() + ")";
            return false;
        }
    }
    return true;
}

} // namespace atlas
