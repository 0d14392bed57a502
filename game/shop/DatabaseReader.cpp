/*
 * Turns the shop's JSON texts into typed records and player progress back into JSON, collecting
 * problems in a list with file and path instead of stopping at the first. Authored records go
 * through ReadIndex, ReadAuthored for each kind, then CheckAuthored, which needs the kinds loaded
 * together because it follows ids between them. ReadProgress comes after that, since it ties each
 * saved record to its configuration by a raw pointer into the same DatabaseRecords.
 * CreateMissingProgress then fills the gaps, and WriteProgress produces the document that
 * ReadProgress accepts. A record with a faulty field is dropped on its own while its neighbours
 * are still read.
 */
#include "game/shop/DatabaseReader.h"

#include "engine/core/JsonReader.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>
#include <set>

namespace OrvanePackages::Tool::Data {

using engine::LoadError;
using nlohmann::json;
using namespace OrvanePackages::Tool::Collectible;
using OrvanePackages::Meta::Shop::ShopConfig;
using OrvanePackages::Meta::Shop::ShopProgress;
using OrvanePackages::Tech::Trade::TradeInfo;

namespace {

// Reads the fields of one record object; every field must be known, of its type and in range.
class Fields {
public:
    // The object, the file name and the problem list are held by reference, so they must outlive
    // this reader. The path is a copy, to which Fail appends field names.
    Fields(const json& object, std::string path, const std::string& file,
           std::vector<LoadError>& problems)
        : m_Object(object), m_Path(std::move(path)), m_File(file), m_Problems(problems) {}

    // Turns false at the first failure and stays so. Reading goes on after a failure, so one pass
    // can report several faults of the same record.
    bool ok() const { return m_Ok; }

    // An absent optional field leaves out untouched, so the default of the record stands. The same
    // holds for the other readers below. A number written as 5.0 is a floating one in JSON terms
    // and is refused here.
    void Int(const char* key, int32_t& out, bool required = false) {
        const json* v = Take(key, required);
        if (!v) return;
        if (!v->is_number_integer() || !Fits(*v)) {
            Fail(key, "must be a 32-bit integer");
            return;
        }
        out = v->get<int32_t>();
    }
    // Whole numbers are accepted too, so 5 and 5.0 both read as 5.0.
    void Double(const char* key, double& out) {
        const json* v = Take(key, false);
        if (!v) return;
        if (!v->is_number() || !std::isfinite(v->get<double>())) {
            Fail(key, "must be a finite number");
            return;
        }
        out = v->get<double>();
    }
    void Float(const char* key, float& out) {
        // Starts from the current value, so an absent or refused field converts back to what was
        // already there. The range is checked before the cast because a double such as 1e300 has
        // no float counterpart.
        double d = out;
        Double(key, d);
        if (std::fabs(d) > std::numeric_limits<float>::max()) {
            Fail(key, "is too large");
            return;
        }
        out = static_cast<float>(d);
    }
    void Bool(const char* key, bool& out) {
        const json* v = Take(key, false);
        if (!v) return;
        if (!v->is_boolean()) {
            Fail(key, "must be true or false");
            return;
        }
        out = v->get<bool>();
    }
    void String(const char* key, std::string& out) {
        const json* v = Take(key, false);
        if (!v) return;
        if (!v->is_string()) {
            Fail(key, "must be a text");
            return;
        }
        out = v->get<std::string>();
    }
    void IntList(const char* key, std::vector<int32_t>& out) {
        const json* v = Take(key, false);
        if (!v) return;
        if (!v->is_array()) {
            Fail(key, "must be a list of 32-bit integers");
            return;
        }
        // Cleared only once the value is known to be a list, so a given list replaces the default
        // instead of extending it. A bad element ends the reading with the list half filled; that
        // does no harm, because ReadList drops a record that failed.
        out.clear();
        for (size_t i = 0; i < v->size(); ++i) {
            const json& e = (*v)[i];
            if (!e.is_number_integer() || !Fits(e)) {
                // The index becomes part of the path: a bad third element of labels in record 4 is
                // reported at /records/4/labels/2.
                Fail(std::string(key) + "/" + std::to_string(i), "must be a 32-bit integer");
                return;
            }
            out.push_back(e.get<int32_t>());
        }
    }
    void DoubleList(const char* key, std::vector<double>& out) {
        const json* v = Take(key, false);
        if (!v) return;
        if (!v->is_array()) {
            Fail(key, "must be a list of numbers");
            return;
        }
        out.clear();
        for (size_t i = 0; i < v->size(); ++i) {
            const json& e = (*v)[i];
            if (!e.is_number() || !std::isfinite(e.get<double>())) {
                Fail(std::string(key) + "/" + std::to_string(i), "must be a finite number");
                return;
            }
            out.push_back(e.get<double>());
        }
    }

    // Every field not read is unknown ("//..." fields are comments).
    void Finish() {
        // Must run after the last field is read, since it compares the object with the keys Take
        // has noted. A field added to a record type but not to its read function is therefore
        // reported here as unknown.
        for (auto it = m_Object.begin(); it != m_Object.end(); ++it) {
            if (it.key().rfind("//", 0) == 0) continue;
            if (!m_Seen.count(it.key())) Fail(it.key(), "unknown field");
        }
    }

    // Also called from outside for faults that are not about type, such as a negative counter.
    // Marking the reader as failed is what makes ReadList leave the record out.
    void Fail(const std::string& key, const std::string& message) {
        m_Ok = false;
        m_Problems.push_back({m_File, m_Path + "/" + key, message});
    }

private:
    static bool Fits(const json& v) {
        // Large unsigned values are tested before any signed conversion: 18446744073709551615
        // would turn into -1 as an int64_t and pass the range test below.
        if (v.is_number_unsigned())
            return v.get<uint64_t>() <= uint64_t(std::numeric_limits<int32_t>::max());
        const int64_t i = v.get<int64_t>();
        return i >= std::numeric_limits<int32_t>::min() && i <= std::numeric_limits<int32_t>::max();
    }
    const json* Take(const char* key, bool required) {
        // Noted even when the field is absent or later refused, so a field of the wrong type gives
        // one problem and not a second one as unknown.
        m_Seen.insert(key);
        auto it = m_Object.find(key);
        if (it == m_Object.end()) {
            if (required) Fail(key, "is missing");
            return nullptr;
        }
        // Points into the parsed document, so it is valid only as long as that document lives and
        // is unchanged.
        return &*it;
    }

    const json& m_Object;
    std::string m_Path;
    const std::string& m_File;
    std::vector<LoadError>& m_Problems;
    std::set<std::string> m_Seen;
    bool m_Ok = true;
};

// Also serves as the whole read function for labels. The id is the only required field, because
// other records refer to it.
void ReadConfig(Fields& f, Config& c) {
    f.Int("id", c.id, true);
    f.String("name", c.name);
}

// Builds on ReadConfig, as ReadComposite builds on this one, so a field added here is accepted for
// plain items, packs and categories alike.
void ReadCollectible(Fields& f, CollectibleConfig& c) {
    ReadConfig(f, c);
    f.String("icon", c.icon);
    f.String("prefab", c.prefab);
    f.String("color", c.color);
    f.Bool("enable", c.enable);
    f.Double("baseAmount", c.baseAmount);
    f.Double("maxAmount", c.maxAmount);
    f.IntList("labels", c.labels);
}

void ReadComposite(Fields& f, CompositeConfig& c) {
    ReadCollectible(f, c);
    f.IntList("collectibles", c.collectibles);
}

// Reads each element into a fresh record through the given function and appends the good ones to
// out, which is not cleared first. The function only has to read fields; unknown fields and the
// decision to keep the record are handled here.
template <class T, class ReadFn>
void ReadList(const json& list, const std::string& base, const std::string& file,
              DatabaseRecords::List<T>& out, std::vector<LoadError>& problems, ReadFn read) {
    for (size_t i = 0; i < list.size(); ++i) {
        const std::string path = base + "/" + std::to_string(i);
        if (!list[i].is_object()) {
            problems.push_back({file, path, "must be a record (an object)"});
            continue;
        }
        // Each record has its own allocation, so its address stays the same when the list grows.
        // The config pointers kept by progress records depend on that.
        auto record = std::make_unique<T>();
        Fields f(list[i], path, file, problems);
        read(f, *record);
        f.Finish();
        // Asked after Finish, so an unknown field also costs the record its place.
        if (f.ok()) out.push_back(std::move(record));
    }
}

// The document of a file, or null with the problem recorded.
std::optional<json> Parse(std::string_view text, const std::string& file,
                          std::vector<LoadError>& problems) {
    engine::JsonReader::Problem problem;
    // A syntax error is passed on with the parser's own path and message, and the empty result
    // tells the caller to give up on this file.
    std::optional<json> doc = engine::JsonReader::Parse(text, problem);
    if (!doc) problems.push_back({file, problem.jsonPath, problem.ToString()});
    return doc;
}

// The list under `key` of an object document, or null with the problem recorded.
const json* ListOf(const json& doc, const char* key, const std::string& file,
                   std::vector<LoadError>& problems, bool required) {
    // Callers that go on to walk the members of the document rely on this test having passed,
    // because asking an iterator for its key throws when the value is not an object.
    if (!doc.is_object()) {
        problems.push_back({file, "", "must be an object"});
        return nullptr;
    }
    auto it = doc.find(key);
    if (it == doc.end()) {
        // With required false a missing list is no problem and still gives null, so the caller
        // simply skips it.
        if (required) problems.push_back({file, std::string("/") + key, "is missing"});
        return nullptr;
    }
    if (!it->is_array()) {
        problems.push_back({file, std::string("/") + key, "must be a list"});
        return nullptr;
    }
    // Checked before a single record is built, so an oversized list costs no further work and is
    // refused as a whole.
    if (it->size() > DatabaseReader::c_MaxRecords) {
        problems.push_back({file, std::string("/") + key, "holds too many records"});
        return nullptr;
    }
    return &*it;
}

// Reports each record whose id is already in seen. The caller owns the set, so passing the same
// one for several lists makes them share one id space, and the later record is the one reported.
// The list itself is not changed.
template <class T>
std::string DuplicateIds(const DatabaseRecords::List<T>& list, std::set<int32_t>& seen,
                         const std::string& file, const std::string& key,
                         std::vector<LoadError>& problems) {
    for (size_t i = 0; i < list.size(); ++i)
        if (!seen.insert(list[i]->id).second)
            problems.push_back({file, "/" + key + "/" + std::to_string(i) + "/id",
                                "duplicate id " + std::to_string(list[i]->id)});
    return {};
}

} // namespace

// Built once on first use and returned by reference. The names must match the branches of
// ReadAuthored: a name listed only here passes the index but is refused there.
const std::vector<std::string>& DatabaseReader::AuthoredKinds() {
    static const std::vector<std::string> kinds = {"LabelConfig", "CollectibleConfig",
                                                   "PackConfig",  "CategoryConfig",
                                                   "ShopConfig",  "TradeInfo"};
    return kinds;
}

// Returns the valid names in the order of the file, even when other entries failed. The result
// alone therefore does not tell success; the caller has to look at problems as well.
std::vector<std::string> DatabaseReader::ReadIndex(std::string_view text, const std::string& file,
                                                   std::vector<LoadError>& problems) {
    std::vector<std::string> kinds;
    std::optional<json> doc = Parse(text, file, problems);
    if (!doc) return kinds;
    const json* list = ListOf(*doc, "kinds", file, problems, true);
    if (!list) return kinds;
    // Runs after ListOf, which has made sure that the document is an object.
    for (auto it = doc->begin(); it != doc->end(); ++it)
        if (it.key() != "kinds" && it.key().rfind("//", 0) != 0)
            problems.push_back({file, "/" + it.key(), "unknown field"});
    const auto& known = AuthoredKinds();
    for (size_t i = 0; i < list->size(); ++i) {
        const json& e = (*list)[i];
        const std::string path = "/kinds/" + std::to_string(i);
        if (!e.is_string()) {
            problems.push_back({file, path, "must be the name of a record kind"});
            continue;
        }
        const std::string kind = e.get<std::string>();
        // The three cases exclude each other, so a name that is both unknown and repeated is
        // reported as unknown each time.
        if (std::find(known.begin(), known.end(), kind) == known.end())
            problems.push_back({file, path, "unknown record kind \"" + kind + "\""});
        else if (std::find(kinds.begin(), kinds.end(), kind) != kinds.end())
            problems.push_back({file, path, "record kind \"" + kind + "\" listed twice"});
        else
            kinds.push_back(kind);
    }
    return kinds;
}

// Appends the records of one file to the list that belongs to its kind. Only the form of each
// record is checked here; whether the ids it mentions exist is left to CheckAuthored, so the files
// may be read in whatever order suits the caller.
void DatabaseReader::ReadAuthored(const std::string& kind, std::string_view text,
                                  const std::string& file, DatabaseRecords& records,
                                  std::vector<LoadError>& problems) {
    std::optional<json> doc = Parse(text, file, problems);
    if (!doc) return;
    const json* list = ListOf(*doc, "records", file, problems, true);
    if (!list) return;
    for (auto it = doc->begin(); it != doc->end(); ++it)
        if (it.key() != "records" && it.key().rfind("//", 0) != 0)
            problems.push_back({file, "/" + it.key(), "unknown field"});
    const std::string base = "/records";
    // The branch picks both the target list and the read function, and the record type follows
    // from the list. A new kind needs a branch here and its name in AuthoredKinds.
    if (kind == "LabelConfig") {
        ReadList(*list, base, file, records.labels, problems, ReadConfig);
    } else if (kind == "CollectibleConfig") {
        ReadList(*list, base, file, records.collectibleConfigs, problems, ReadCollectible);
    } else if (kind == "PackConfig") {
        ReadList(*list, base, file, records.packConfigs, problems, [](Fields& f, PackConfig& c) {
            ReadComposite(f, c);
            // Runs parallel to collectibles: amount k belongs to item k. CheckAuthored compares
            // the two lengths.
            f.IntList("CollectiblesAmounts", c.CollectiblesAmounts);
        });
    } else if (kind == "CategoryConfig") {
        ReadList(*list, base, file, records.categoryConfigs, problems,
                 [](Fields& f, CategoryConfig& c) {
                     ReadComposite(f, c);
                     f.Int("row", c.row);
                     f.Int("column", c.column);
                     f.Float("multiplier", c.multiplier);
                     f.String("purchasableText", c.purchasableText);
                     f.Int("currencyId", c.currencyId);
                     f.Int("fallbackId", c.fallbackId);
                 });
    } else if (kind == "ShopConfig") {
        ReadList(*list, base, file, records.shopConfigs, problems, [](Fields& f, ShopConfig& c) {
            ReadConfig(f, c);
            f.Int("packDataId", c.packDataId);
            f.IntList("categoryIds", c.categoryIds);
        });
    } else if (kind == "TradeInfo") {
        ReadList(*list, base, file, records.tradeInfos, problems, [](Fields& f, TradeInfo& c) {
            ReadConfig(f, c);
            f.Int("convertibleSourceId", c.convertibleSourceId);
            f.IntList("convertibleRef", c.convertibleRef);
            f.DoubleList("conversionRate", c.conversionRate);
        });
    } else {
        problems.push_back({file, "", "unknown record kind \"" + kind + "\""});
    }
}

// Checks what a single record cannot show: unique ids, references between kinds, parallel lists
// and value bounds. It changes nothing and only adds problems. Run it when the kinds are all
// loaded, or a reference into a list not yet read is reported as missing.
void DatabaseReader::CheckAuthored(const DatabaseRecords& r,
                                   const std::map<std::string, std::string>& files,
                                   std::vector<LoadError>& problems) {
    // A kind without an entry in files still gets a readable name: PackConfig becomes
    // Database/PackConfig.
    auto fileOf = [&](const std::string& kind) {
        auto it = files.find(kind);
        return it == files.end() ? "Database/" + kind : it->second;
    };
    auto at = [](size_t i, const std::string& field) {
        return "/records/" + std::to_string(i) + "/" + field;
    };
    {
        std::set<int32_t> seen;
        DuplicateIds(r.labels, seen, fileOf("LabelConfig"), "records", problems);
    }
    {
        // One id space for every collectible kind: the view model finds them all by id.
        std::set<int32_t> seen;
        // The order of these calls decides who is blamed: if an item and a pack both have id 7,
        // the problem is put on the pack.
        DuplicateIds(r.collectibleConfigs, seen, fileOf("CollectibleConfig"), "records", problems);
        DuplicateIds(r.packConfigs, seen, fileOf("PackConfig"), "records", problems);
        DuplicateIds(r.categoryConfigs, seen, fileOf("CategoryConfig"), "records", problems);
    }
    {
        std::set<int32_t> seen;
        DuplicateIds(r.shopConfigs, seen, fileOf("ShopConfig"), "records", problems);
    }
    {
        std::set<int32_t> seen;
        DuplicateIds(r.tradeInfos, seen, fileOf("TradeInfo"), "records", problems);
    }
    auto hasLabel = [&](int32_t id) {
        return std::any_of(r.labels.begin(), r.labels.end(),
                           [&](const auto& l) { return l->id == id; });
    };
    // Looks only at plain items, which is what keeps a pack or a category from listing another
    // pack or category among its collectibles.
    auto isItem = [&](int32_t id) {
        return std::any_of(r.collectibleConfigs.begin(), r.collectibleConfigs.end(),
                           [&](const auto& c) { return c->id == id; });
    };
    auto isCollectible = [&](int32_t id) { return r.FindCollectibleConfig(id) != nullptr; };

    auto checkCollectible = [&](const std::string& file, size_t i, const CollectibleConfig& c) {
        // More than a matter of taste: ReadProgress and CreateMissingProgress clamp amounts
        // between 0 and maxAmount, and std::clamp is undefined when the upper bound lies below the
        // lower one.
        if (c.maxAmount < 0) problems.push_back({file, at(i, "maxAmount"), "must not be below 0"});
        if (c.baseAmount < 0 || c.baseAmount > c.maxAmount)
            problems.push_back({file, at(i, "baseAmount"), "must lie between 0 and maxAmount"});
        for (size_t l = 0; l < c.labels.size(); ++l)
            if (!hasLabel(c.labels[l]))
                problems.push_back({file, at(i, "labels/" + std::to_string(l)),
                                    "no LabelConfig has id " + std::to_string(c.labels[l])});
    };
    auto checkItems = [&](const std::string& file, size_t i, const CompositeConfig& c) {
        for (size_t k = 0; k < c.collectibles.size(); ++k)
            if (!isItem(c.collectibles[k]))
                problems.push_back(
                    {file, at(i, "collectibles/" + std::to_string(k)),
                     "no CollectibleConfig has id " + std::to_string(c.collectibles[k])});
    };

    for (size_t i = 0; i < r.collectibleConfigs.size(); ++i)
        checkCollectible(fileOf("CollectibleConfig"), i, *r.collectibleConfigs[i]);
    for (size_t i = 0; i < r.packConfigs.size(); ++i) {
        const std::string file = fileOf("PackConfig");
        const PackConfig& p = *r.packConfigs[i];
        checkCollectible(file, i, p);
        checkItems(file, i, p);
        // With three collectibles and two amounts the third item would have no amount to go with
        // it, so differing lengths are reported once for the whole list.
        if (p.CollectiblesAmounts.size() != p.collectibles.size())
            problems.push_back({file, at(i, "CollectiblesAmounts"),
                                "must hold one amount per item of collectibles"});
        if (p.collectibles.empty())
            problems.push_back(
                {file, at(i, "collectibles"), "a pack without items grants nothing"});
    }
    for (size_t i = 0; i < r.categoryConfigs.size(); ++i) {
        const std::string file = fileOf("CategoryConfig");
        const CategoryConfig& c = *r.categoryConfigs[i];
        checkCollectible(file, i, c);
        checkItems(file, i, c);
        if (c.collectibles.empty())
            problems.push_back({file, at(i, "collectibles"), "a category without items"});
        if (c.row < 1) problems.push_back({file, at(i, "row"), "must be at least 1"});
        if (c.column < 1) problems.push_back({file, at(i, "column"), "must be at least 1"});
        // Written as a negation so that a value that is not a number would fail too; a plain test
        // for below 1 would let it through.
        if (!(c.multiplier >= 1.0f))
            problems.push_back({file, at(i, "multiplier"),
                                "must be at least 1 (a price never falls with purchases)"});
        // A currencyId of 0 or less means that the category cannot be bought, so only a positive
        // one has to refer to something.
        if (c.currencyId > 0 && !isCollectible(c.currencyId))
            problems.push_back({file, at(i, "currencyId"),
                                "no collectible has id " + std::to_string(c.currencyId)});
        // 0 stands for no fallback. Other values must be among the category's own items, not just
        // the id of some existing item.
        if (c.fallbackId != 0 && std::find(c.collectibles.begin(), c.collectibles.end(),
                                           c.fallbackId) == c.collectibles.end())
            problems.push_back({file, at(i, "fallbackId"), "must be one of the category's items"});
        if (c.currencyId > 0) {
            // A purchasable category needs a price: some trade record from its currency to it.
            const bool priced =
                std::any_of(r.tradeInfos.begin(), r.tradeInfos.end(), [&](const auto& t) {
                    // For a category with id 20 and currencyId 3, this needs a trade record with
                    // source 3 whose convertibleRef contains 20. A record with source 3 that lists
                    // only other targets does not count.
                    return t->convertibleSourceId == c.currencyId &&
                           std::find(t->convertibleRef.begin(), t->convertibleRef.end(), c.id) !=
                               t->convertibleRef.end();
                });
            if (!priced)
                problems.push_back({file, at(i, "currencyId"),
                                    "no TradeInfo prices this category in currency " +
                                        std::to_string(c.currencyId)});
        } else if (c.purchasableText.empty()) {
            problems.push_back(
                {file, at(i, "purchasableText"),
                 "a category that cannot be bought needs a text instead of a price"});
        }
    }
    for (size_t i = 0; i < r.shopConfigs.size(); ++i) {
        const std::string file = fileOf("ShopConfig");
        const ShopConfig& s = *r.shopConfigs[i];
        // Searches the packs alone, so the id of an existing item or category is not accepted
        // here.
        const bool pack = std::any_of(r.packConfigs.begin(), r.packConfigs.end(),
                                      [&](const auto& p) { return p->id == s.packDataId; });
        if (!pack)
            problems.push_back({file, at(i, "packDataId"),
                                "no PackConfig has id " + std::to_string(s.packDataId)});
        if (s.categoryIds.empty())
            problems.push_back({file, at(i, "categoryIds"), "a shop without categories"});
        for (size_t k = 0; k < s.categoryIds.size(); ++k) {
            const bool found =
                std::any_of(r.categoryConfigs.begin(), r.categoryConfigs.end(),
                            [&](const auto& c) { return c->id == s.categoryIds[k]; });
            if (!found)
                problems.push_back(
                    {file, at(i, "categoryIds/" + std::to_string(k)),
                     "no CategoryConfig has id " + std::to_string(s.categoryIds[k])});
        }
    }
    // An empty list counts as a problem only if the caller named a file for this kind. Without
    // one, this check stays silent.
    if (r.shopConfigs.empty() && files.count("ShopConfig"))
        problems.push_back({fileOf("ShopConfig"), "/records", "the shop needs one ShopConfig"});
    for (size_t i = 0; i < r.tradeInfos.size(); ++i) {
        const std::string file = fileOf("TradeInfo");
        const TradeInfo& t = *r.tradeInfos[i];
        if (!isCollectible(t.convertibleSourceId))
            problems.push_back({file, at(i, "convertibleSourceId"),
                                "no collectible has id " + std::to_string(t.convertibleSourceId)});
        for (size_t k = 0; k < t.convertibleRef.size(); ++k)
            if (!isCollectible(t.convertibleRef[k]))
                problems.push_back(
                    {file, at(i, "convertibleRef/" + std::to_string(k)),
                     "no collectible has id " + std::to_string(t.convertibleRef[k])});
        // Rate k is the price for target k, so the lists must be equally long.
        if (t.conversionRate.size() != t.convertibleRef.size())
            problems.push_back(
                {file, at(i, "conversionRate"), "must hold one rate per target of convertibleRef"});
        // Runs over the rates and not the targets, so it stays within bounds even when the lengths
        // differ.
        for (size_t k = 0; k < t.conversionRate.size(); ++k)
            if (!(t.conversionRate[k] > 0))
                problems.push_back({file, at(i, "conversionRate/" + std::to_string(k)),
                                    "a price must be above 0"});
    }
}

// Adds the object test to Parse, so a caller that gets a value may look up and walk its members
// directly.
std::optional<json> DatabaseReader::ParseObject(std::string_view text, const std::string& file,
                                                std::vector<LoadError>& problems) {
    std::optional<json> doc = Parse(text, file, problems);
    if (doc && !doc->is_object()) {
        problems.push_back({file, "", "must be an object"});
        return std::nullopt;
    }
    return doc;
}

// Needs the configurations in records beforehand, as progress is matched against them. Loaded
// progress is appended, and the duplicate sets start empty on each call, so they know only this
// file's records. Call it before CreateMissingProgress, or one configuration could end up with two
// progress records.
void DatabaseReader::ReadProgress(std::string_view text, const std::string& file,
                                  DatabaseRecords& records, std::vector<LoadError>& problems) {
    std::optional<json> doc = ParseObject(text, file, problems);
    if (!doc) return;
    const auto format = doc->find("format");
    // A wrong format or version ends the reading at once, before unknown fields are looked at,
    // since the rest of such a document need not follow these rules. A value of another type also
    // differs: the text "1" is not the number 1.
    if (format == doc->end() || *format != c_ProgressFormat) {
        problems.push_back({file, "/format", std::string("must be \"") + c_ProgressFormat + "\""});
        return;
    }
    const auto version = doc->find("version");
    if (version == doc->end() || *version != c_ProgressVersion) {
        problems.push_back({file, "/version", "must be " + std::to_string(c_ProgressVersion)});
        return;
    }
    for (auto it = doc->begin(); it != doc->end(); ++it) {
        static const std::set<std::string> known = {"format", "version", "CollectibleProgress",
                                                    "CategoryProgress", "ShopProgress"};
        if (!known.count(it.key())) problems.push_back({file, "/" + it.key(), "unknown field"});
    }
    // Both sets are shared by the collectible and the category list, so an id or a configuration
    // used in the first cannot be used again in the second.
    std::set<int32_t> ids;
    std::set<int32_t> configs;
    // A record whose configuration is gone, or that repeats one, is left out.
    auto join = [&](Fields& f, auto& progress, const auto* config) {
        if (!f.ok()) return;
        if (!config) {
            f.Fail("configId", "no configuration has id " + std::to_string(progress.configId));
        } else if (!configs.insert(progress.configId).second) {
            f.Fail("configId",
                   "a second progress for configuration " + std::to_string(progress.configId));
        } else if (!ids.insert(progress.id).second) {
            f.Fail("id", "duplicate id " + std::to_string(progress.id));
        } else {
            progress.config = config;
        }
    };
    // Works for both amount-carrying kinds, since a category's progress converts to the
    // collectible one.
    auto readAmount = [](Fields& f, CollectibleProgress& p) {
        f.Int("id", p.id, true);
        f.Int("configId", p.configId, true);
        f.Double("amount", p.amount);
    };
    if (const json* list = ListOf(*doc, "CollectibleProgress", file, problems, false))
        ReadList(*list, "/CollectibleProgress", file, records.collectibleProgress, problems,
                 [&](Fields& f, CollectibleProgress& p) {
                     readAmount(f, p);
                     const CollectibleConfig* config = nullptr;
                     // Items and packs keep their progress in the same list, so both are searched.
                     // Their ids share one space, so at most one of them matches when
                     // CheckAuthored has found no problem.
                     for (const auto& c : records.collectibleConfigs)
                         if (c->id == p.configId) config = c.get();
                     for (const auto& c : records.packConfigs)
                         if (c->id == p.configId) config = c.get();
                     join(f, p, config);
                 });
    // The list may be absent, in which case no category progress is loaded and
    // CreateMissingProgress can supply it.
    if (const json* list = ListOf(*doc, "CategoryProgress", file, problems, false))
        ReadList(*list, "/CategoryProgress", file, records.categoryProgress, problems,
                 [&](Fields& f, CategoryProgress& p) {
                     readAmount(f, p);
                     f.Int("usedCollectibleId", p.usedCollectibleId);
                     f.Int("numberOfPurchaseDone", p.numberOfPurchaseDone);
                     f.Int("nextId", p.nextId);
                     f.Int("lastId", p.lastId);
                     if (p.numberOfPurchaseDone < 0)
                         f.Fail("numberOfPurchaseDone", "must not be below 0");
                     const CollectibleConfig* config = nullptr;
                     for (const auto& c : records.categoryConfigs)
                         if (c->id == p.configId) config = c.get();
                     join(f, p, config);
                 });
    if (const json* list = ListOf(*doc, "ShopProgress", file, problems, false))
        ReadList(*list, "/ShopProgress", file, records.shopProgress, problems,
                 [&](Fields& f, ShopProgress& p) {
                     f.Int("id", p.id, true);
                     f.Int("configId", p.configId, true);
                     // Pairs each key with its member so that the counters get the same treatment.
                     // An absent counter keeps its default, and that is the value tested for being
                     // negative.
                     for (auto [key, field] :
                          {std::pair{"numberOfPurchaseDone", &p.numberOfPurchaseDone},
                           {"moduleOpenCount", &p.moduleOpenCount},
                           {"rewardedVideoWatched", &p.rewardedVideoWatched},
                           {"totalSecondSpentInShop", &p.totalSecondSpentInShop},
                           {"lastOpeningTotalSecondSpentInShop",
                            &p.lastOpeningTotalSecondSpentInShop}}) {
                         f.Int(key, *field);
                         if (*field < 0) f.Fail(key, "must not be below 0");
                     }
                     // Absent in files written before it existed; a choice that is gone is
                     // simply not worn (the shop checks it is owned).
                     f.Int("chosenCollectibleId", p.chosenCollectibleId);
                     const ShopConfig* config = nullptr;
                     for (const auto& c : records.shopConfigs)
                         if (c->id == p.configId) config = c.get();
                     if (!f.ok()) return;
                     // Shop records have their own id space.
                     if (!config)
                         f.Fail("configId",
                                "no configuration has id " + std::to_string(p.configId));
                     else
                         p.config = config;
                 });
    // Amounts outside their bounds are brought back in rather than refused: a bound may have
    // changed with an update of the game.
    for (auto* list : {&records.collectibleProgress})
        for (auto& p : *list)
            p->amount = std::clamp(p->amount, 0.0, p->config->maxAmount);
    // A saved 500 under a maxAmount that is now 300 becomes 300, and a saved -5 becomes 0. The
    // config pointer is followed without a test because join let no record through without one.
    for (auto& p : records.categoryProgress)
        p->amount = std::clamp(p->amount, 0.0, p->config->maxAmount);
}

namespace {

// Appends JSON by hand into one reused buffer: the same document a JSON library would write,
// without building a tree first.
class ProgressText {
public:
    // Clearing a string normally keeps its memory, so a buffer used again for the next save rarely
    // has to grow. Anything the caller had in it is lost.
    explicit ProgressText(std::string& out) : m_Out(out) { m_Out.clear(); }

    // Key marks a member as written, so the flag has to be set back afterwards: the first record
    // inside the list takes no comma.
    void Open(const char* key) {
        Key(key);
        m_Out += '[';
        m_First = true;
    }
    void Close() {
        // The flag is still true if no record was written, which gives [] on one line. Otherwise
        // the bracket goes on its own line. Either way the list now counts as a written member, so
        // the next key gets a comma.
        m_Out += m_First ? "]" : "\n  ]";
        m_First = false;
    }
    // The first record follows the bracket directly and later ones take a comma. The flag then
    // starts afresh for the fields inside. The indents are fixed strings, so the layout fits
    // records in a list of the outer object and no deeper nesting.
    void Record() {
        m_Out += m_First ? "\n    {" : ",\n    {";
        m_First = true;
        m_Indent = "\n      ";
    }
    void EndRecord() {
        m_Out += "\n    }";
        // Tells the next Record call to put a comma first, and tells Close that the list is not
        // empty.
        m_First = false;
        m_Indent = "\n  ";
    }
    void Field(const char* key, int64_t value) {
        Key(key);
        // The longest 64-bit value, -9223372036854775808, has 20 characters, so the conversion
        // cannot run out of room and its error code is not examined.
        char digits[24];
        const auto end = std::to_chars(digits, digits + sizeof digits, value).ptr;
        m_Out.append(digits, end);
    }
    void Field(const char* key, double value) {
        Key(key);
        // A non-finite amount is written as null, which the reader refuses (as a JSON library
        // would write it); it never is one, amounts being kept within their bounds.
        if (!std::isfinite(value)) {
            m_Out += "null";
            return;
        }
        // The shortest form of a double takes at most 24 characters, as in
        // -2.2250738585072014e-308. An amount of 5 comes out as 5 and gets .0 added below, while
        // 1e+20 already carries its mark and stays as it is.
        char digits[32];
        const auto end = std::to_chars(digits, digits + sizeof digits, value).ptr;
        m_Out.append(digits, end);
        // Shortest digits that read back as the same double; a fraction mark keeps the number
        // a floating one for every reader (an integer past 64 bits may not be).
        if (std::find_if(digits, end, [](char c) { return c == '.' || c == 'e'; }) == end)
            m_Out += ".0";
    }
    void Field(const char* key, const char* text) {
        Key(key);
        m_Out += '"';
        m_Out += text; // a constant of ours: nothing to escape
        m_Out += '"';
    }

private:
    // Writes the comma before a member instead of after it, so no trailing comma can arise and
    // callers need not know which member is last.
    void Key(const char* key) {
        if (!m_First) m_Out += ',';
        m_Out += m_Indent;
        m_Out += '"';
        m_Out += key;
        m_Out += "\": ";
        m_First = false;
    }

    std::string& m_Out;
    // Set for members of the outer object; Record and EndRecord switch it to the deeper indent and
    // back.
    const char* m_Indent = "\n  ";
    bool m_First = true;
};

} // namespace

// For callers without a buffer to reuse; the text is the same as that of the other overload.
std::string DatabaseReader::WriteProgress(const DatabaseRecords& r) {
    std::string out;
    WriteProgress(r, out);
    return out;
}

// The keys must be those that ReadProgress reads: it refuses a record with an unknown field, so a
// new field has to be added on both sides. The config pointer is not written; configId is enough
// to find it again on loading.
void DatabaseReader::WriteProgress(const DatabaseRecords& r, std::string& out) {
    // Has to come before the opening brace, because the constructor empties the buffer.
    ProgressText text(out);
    out += '{';
    text.Field("format", c_ProgressFormat);
    // The braces pick the int64_t overload. A plain int32_t would convert equally well to int64_t
    // and double, and the call would be ambiguous.
    text.Field("version", int64_t{c_ProgressVersion});
    text.Open("CollectibleProgress");
    for (const auto& p : r.collectibleProgress) {
        text.Record();
        text.Field("id", int64_t{p->id});
        text.Field("configId", int64_t{p->configId});
        text.Field("amount", p->amount);
        text.EndRecord();
    }
    text.Close();
    text.Open("CategoryProgress");
    for (const auto& p : r.categoryProgress) {
        text.Record();
        text.Field("id", int64_t{p->id});
        text.Field("configId", int64_t{p->configId});
        text.Field("amount", p->amount);
        text.Field("usedCollectibleId", int64_t{p->usedCollectibleId});
        text.Field("numberOfPurchaseDone", int64_t{p->numberOfPurchaseDone});
        text.Field("nextId", int64_t{p->nextId});
        text.Field("lastId", int64_t{p->lastId});
        text.EndRecord();
    }
    text.Close();
    text.Open("ShopProgress");
    for (const auto& p : r.shopProgress) {
        text.Record();
        text.Field("id", int64_t{p->id});
        text.Field("configId", int64_t{p->configId});
        text.Field("numberOfPurchaseDone", int64_t{p->numberOfPurchaseDone});
        text.Field("moduleOpenCount", int64_t{p->moduleOpenCount});
        text.Field("rewardedVideoWatched", int64_t{p->rewardedVideoWatched});
        text.Field("totalSecondSpentInShop", int64_t{p->totalSecondSpentInShop});
        text.Field("lastOpeningTotalSecondSpentInShop",
                   int64_t{p->lastOpeningTotalSecondSpentInShop});
        text.Field("chosenCollectibleId", int64_t{p->chosenCollectibleId});
        text.EndRecord();
    }
    text.Close();
    // The outer object is opened and closed here by hand, as ProgressText only knows its members.
    // With empty lists the text is still a complete document that can be read back.
    out += "\n}\n";
}

// Gives each configuration without progress a starting record and returns whether one was added,
// so the caller can tell if there is something new to save. A second call with the same
// configurations adds nothing. Ids come from nextId, which has to hand out values not yet used.
bool DatabaseReader::CreateMissingProgress(DatabaseRecords& r,
                                           const std::function<int32_t()>& nextId) {
    bool added = false;
    auto has = [](const auto& list, int32_t configId) {
        return std::any_of(list.begin(), list.end(),
                           [&](const auto& p) { return p->configId == configId; });
    };
    // The new record is passed in ready made so that its type can differ per list; if progress
    // exists already, it is simply thrown away. nextId is called only after that test, so no id is
    // used up for nothing.
    auto addAmount = [&](auto& list, const auto& config, auto record) {
        if (has(list, config->id)) return;
        record->id = nextId();
        record->configId = config->id;
        // A plain pointer to a record owned by the configuration list, so that configuration must
        // live as long as this progress does.
        record->config = config.get();
        // A new record obeys the same bounds as a loaded one: with baseAmount 5 and maxAmount 3 it
        // starts at 3.
        record->amount = std::clamp(config->baseAmount, 0.0, config->maxAmount);
        list.push_back(std::move(record));
        added = true;
    };
    for (const auto& c : r.collectibleConfigs)
        addAmount(r.collectibleProgress, c, std::make_unique<CollectibleProgress>());
    // Pack progress goes into the collectible list, the same place where ReadProgress looks for
    // packs.
    for (const auto& c : r.packConfigs)
        addAmount(r.collectibleProgress, c, std::make_unique<CollectibleProgress>());
    for (const auto& c : r.categoryConfigs)
        addAmount(r.categoryProgress, c, std::make_unique<CategoryProgress>());
    // Handled apart from addAmount because a shop's progress has no amount to start from; its
    // counters keep their defaults.
    for (const auto& c : r.shopConfigs) {
        if (has(r.shopProgress, c->id)) continue;
        auto p = std::make_unique<ShopProgress>();
        p->id = nextId();
        p->configId = c->id;
        p->config = c.get();
        r.shopProgress.push_back(std::move(p));
        added = true;
    }
    return added;
}

} // namespace OrvanePackages::Tool::Data
