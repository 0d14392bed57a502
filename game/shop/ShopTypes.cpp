/*
 * Makes the shop's classes known to the engine by string name and sets up the checks for its
 * assets. RegisterShopTypes records components with their bases, fields, methods and allowed
 * ranges, then the fabric patches in attachment order, and last, once per program, two validation
 * rules. One of these, CheckDatabaseFile, sorts a file by its asset path: the index brings on a
 * check of the whole database, the purchase data goes through its own reader, and other files must
 * be listed in the index.
 */
#include "game/shop/ShopTypes.h"

#include "engine/assets/AssetValidator.h"
#include "engine/assets/Resources.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/render/Material.h"
#include "engine/render/Sprite.h"
#include "engine/storage/AtomicFile.h"
#include "game/shop/ButtonHandler.h"
#include "game/shop/ButtonRV.h"
#include "game/shop/ButtonRVShop.h"
#include "game/shop/CollectParticleFx.h"
#include "game/shop/CollectParticleFxSO.h"
#include "game/shop/CollectibleCounter.h"
#include "game/shop/CollectiblePatch.h"
#include "game/shop/CollectibleTile.h"
#include "game/shop/Database.h"
#include "game/shop/DatabaseReader.h"
#include "game/shop/DynamicGridLayoutGroupCanvas.h"
#include "game/shop/FabricPatch.h"
#include "game/shop/FabricTailor.h"
#include "game/shop/NewMaterials.h"
#include "game/shop/RotateObject.h"
#include "game/shop/ScrollRectDots.h"
#include "game/shop/ScrollRectSwipe.h"
#include "game/shop/ShopButton.h"
#include "game/shop/ShopPatch.h"
#include "game/shop/ShopPreview.h"
#include "game/shop/ShopPurchaseData.h"
#include "game/shop/ShopView.h"
#include "game/shop/Skin.h"
#include "game/shop/SkinController.h"
#include "game/shop/SubTagView.h"
#include "game/shop/TagButton.h"
#include "game/shop/TagView.h"
#include "game/shop/TimeManager.h"
#include "game/shop/TradePatch.h"
#include "game/shop/TrySkinController.h"

#include <algorithm>

namespace {

using OrvanePackages::Tool::Data::Database;
using OrvanePackages::Tool::Data::DatabaseReader;

// The database's files are checked together from their index: references cross files.
void CheckDatabaseFile(const std::filesystem::path& file, const std::string& assetPath,
                       std::vector<engine::LoadError>& problems) {
    // Only the index sets off the full check, so a problem that spans several files is not
    // repeated for each of them. CheckItems runs even when ReadContent has found problems.
    if (assetPath == Database::c_InfoPath) {
        OrvanePackages::Tool::Data::DatabaseRecords records;
        Database::ReadContent(records, problems);
        SkinController::CheckItems(records, problems);
        return;
    }
    std::string error;
    std::optional<std::string> text = engine::AtomicFile::Read(file, &error, size_t{4} << 20);
    // Returns here so that an unreadable file yields its read error alone, without a second
    // complaint about the index.
    if (!text) {
        problems.push_back({file.string(), "", error});
        return;
    }
    if (assetPath == OrvanePackages::Meta::Shop::ShopPurchaseData::c_AssetPath) {
        // The parsed result is dropped; only the problems Read adds matter here.
        OrvanePackages::Meta::Shop::ShopPurchaseData::Read(*text, file.string(), problems);
        return;
    }
    // A record file the index does not list is never read by the game.
    std::vector<engine::LoadError> ignored;
    // Stays empty when the index cannot be found or read, and then every record file that gets
    // this far is reported as not listed.
    std::vector<std::string> kinds;
    // Problems met while parsing the index here go into the discarded list, so they do not show up
    // against the file being checked.
    if (auto info = engine::Resources::Resolve(Database::c_InfoPath, {".json"}))
        if (auto infoText = engine::AtomicFile::Read(*info, &error, size_t{4} << 20))
            kinds = DatabaseReader::ReadIndex(*infoText, info->string(), ignored);
    // Keeps the last path segment: "Database/Items" gives "Items". Without a slash rfind returns
    // npos, and npos + 1 wraps to 0, so the whole path is kept.
    const std::string kind = assetPath.substr(assetPath.rfind('/') + 1);
    if (std::find(kinds.begin(), kinds.end(), kind) == kinds.end())
        problems.push_back(
            {file.string(), "", std::string("not listed in ") + Database::c_InfoPath + ".json"});
}

} // namespace

// The strings are the names the registry is given, kept apart from the C++ names: "Visibility"
// stands for m_Visibility, and some types carry a dotted path while others carry a short name.
// Renaming a C++ member needs only its pointer changed here; editing a string changes the
// registered name for whatever looks it up.
void RegisterShopTypes(engine::TypeRegistry& registry) {
    using namespace OrvanePackages::Tech::Structure;
    using namespace OrvanePackages::Meta::Shop;

    // Each of the eight skin prefabs has a Broken counterpart, so a new skin here takes two
    // fields.
    registry.AddComponent<TrySkinController>("TrySkinController")
        .Field("CatPrefab", &TrySkinController::CatPrefab)
        .Field("GlovePrefab", &TrySkinController::GlovePrefab)
        .Field("SaltedFishPrefab", &TrySkinController::SaltedFishPrefab)
        .Field("LobsterPrefab", &TrySkinController::LobsterPrefab)
        .Field("ArrowPrefab", &TrySkinController::ArrowPrefab)
        .Field("ScissorsPrefab", &TrySkinController::ScissorsPrefab)
        .Field("IronPrefab", &TrySkinController::IronPrefab)
        .Field("FlyingSaucerPrefab", &TrySkinController::FlyingSaucerPrefab)
        .Field("CatBrokenPrefab", &TrySkinController::CatBrokenPrefab)
        .Field("GloveBrokenPrefab", &TrySkinController::GloveBrokenPrefab)
        .Field("SaltedFishBrokenPrefab", &TrySkinController::SaltedFishBrokenPrefab)
        .Field("LobsterBrokenPrefab", &TrySkinController::LobsterBrokenPrefab)
        .Field("ArrowBrokenPrefab", &TrySkinController::ArrowBrokenPrefab)
        .Field("ScissorsBrokenPrefab", &TrySkinController::ScissorsBrokenPrefab)
        .Field("IronBrokenPrefab", &TrySkinController::IronBrokenPrefab)
        .Field("FlyingSaucerBrokenPrefab", &TrySkinController::FlyingSaucerBrokenPrefab);
    // Method registers a member function by name beside the fields, so BreakChisel and HideChisel
    // can be found through the registry.
    registry.AddComponent<Skin>("Skin")
        .Field("BrokenChiselPrefab", &Skin::BrokenChiselPrefab)
        .Method("BreakChisel", &Skin::BreakChisel)
        .Method("HideChisel", &Skin::HideChisel);
    registry.AddComponent<NewMaterials>("NewMaterials")
        .Field("ABTestName", &NewMaterials::ABTestName)
        .Field("Mats", &NewMaterials::Mats);
    // The second template argument names the base type, here View, whose own fields are registered
    // separately below and not repeated here.
    registry.AddComponent<SkinController, View>("SkinController")
        .Field("m_LabelId", &SkinController::m_LabelId)
        .Field("m_SkinContainer", &SkinController::m_SkinContainer)
        .Field("m_DefaultSkin", &SkinController::m_DefaultSkin);
    registry.AddComponent<FabricTailor>("FabricTailor");
    registry.AddComponent<OrvanePackages::Tech::Times::TimeManager>("Times.TimeManager");
    registry.AddComponent<View>("OrvanePackages.Tech.Structure.View")
        .Field("fadingDuration", &View::fadingDuration, engine::FieldRange::NonNegative())
        .Field("Visibility", &View::m_Visibility);
    // Only the two button actions are registered. The shop pointer is left out because ShopButton
    // sets it at run time.
    registry.AddComponent<ShopButton, View>("ShopButton")
        .Method("ShowShop", &ShopButton::ShowShop)
        .Method("HideShop", &ShopButton::HideShop);
    registry.AddComponent<TagButton, View>("TagButton")
        .Field("tagId", &TagButton::tagId)
        .Field("button", &TagButton::button)
        .Field("title", &TagButton::title)
        .Method("SetCategory", &TagButton::SetCategory);
    // Has no fields of its own here, but ShopView names it as its base; the chain runs ShopView,
    // CanvasView, View.
    registry.AddComponent<CanvasView, View>("OrvanePackages.Tech.Structure.CanvasView");
    registry.AddComponent<ShopView, CanvasView>("ShopView")
        .Field("scrollRect", &ShopView::scrollRect)
        .Field("title", &ShopView::title)
        .Field("confetti", &ShopView::confetti)
        .Field("tagView", &ShopView::tagView)
        .Field("buttonRV", &ShopView::buttonRV)
        .Field("buttonPayment", &ShopView::buttonPayment)
        .Field("paymentMessage", &ShopView::paymentMessage)
        .Field("preview3D", &ShopView::preview3D)
        .Field("preview2D", &ShopView::preview2D)
        .Field("backgroundImage", &ShopView::backgroundImage)
        .Field("categoryBackgroundImage", &ShopView::categoryBackgroundImage)
        .Field("bannerBackgroundImage", &ShopView::bannerBackgroundImage)
        .Field("categoryButtonImages", &ShopView::categoryButtonImages)
        .Field("lineImages", &ShopView::lineImages)
        .Field("topBarImage", &ShopView::topBarImage)
        .Method("PlayCollect", &ShopView::PlayCollect)
        .Method("Reset", &ShopView::Reset);
    registry.AddComponent<TagView>("TagView")
        .Field("subTagViewPrefab", &TagView::subTagViewPrefab)
        .Field("toggleGroup", &TagView::toggleGroup);
    registry.AddComponent<SubTagView>("SubTagView")
        .Field("dynamicGridLayoutGroupCanvas", &SubTagView::dynamicGridLayoutGroupCanvas)
        .Field("tilePrefab", &SubTagView::tilePrefab);
    registry.AddComponent<CollectibleTile>("CollectibleTile")
        .Field("backgroundImage", &CollectibleTile::backgroundImage)
        .Field("collectibleIcon", &CollectibleTile::collectibleIcon)
        .Field("defaultSprite", &CollectibleTile::defaultSprite)
        .Field("outline", &CollectibleTile::outline)
        .Field("toggle", &CollectibleTile::toggle)
        .Field("color", &CollectibleTile::color);
    // A grid needs at least one line and one column, so 0 is outside both ranges.
    registry.AddComponent<DynamicGridLayoutGroupCanvas>("DynamicGridLayoutGroupCanvas")
        .Field("line", &DynamicGridLayoutGroupCanvas::line, engine::FieldRange::AtLeast(1))
        .Field("column", &DynamicGridLayoutGroupCanvas::column, engine::FieldRange::AtLeast(1))
        .Field("gridLayoutGroup", &DynamicGridLayoutGroupCanvas::gridLayoutGroup)
        .Field("containerRectTransform", &DynamicGridLayoutGroupCanvas::containerRectTransform);
    registry.AddComponent<ScrollRectDots, View>("ScrollRectDots")
        .Field("outlineSprite", &ScrollRectDots::outlineSprite)
        .Field("circleSprite", &ScrollRectDots::circleSprite)
        .Field("scrollRect", &ScrollRectDots::scrollRect);
    {
        using OrvanePackages::Tech::ScrollRectSwipe::ScrollRectSwipe;
        // The class shares its name with its namespace, and the enclosing block keeps that using
        // declaration local. The accuracy ratio may be 0, 1 or anything between; the queue size
        // starts at 2, so 1 is out of range.
        registry
            .AddComponent<ScrollRectSwipe, engine::ui::ScrollRect>(
                "OrvanePackages.Tech.ScrollRectSwipe.ScrollRectSwipe")
            .Field("m_Interactable", &ScrollRectSwipe::m_Interactable)
            .Field("m_Swipe", &ScrollRectSwipe::m_Swipe)
            .Field("m_AccuracyRatio", &ScrollRectSwipe::m_AccuracyRatio,
                   engine::FieldRange::Closed(0.0, 1.0))
            .Field("m_QueueSize", &ScrollRectSwipe::m_QueueSize, engine::FieldRange::AtLeast(2))
            .Field("m_ResetVerticalScrollOnSwipe", &ScrollRectSwipe::m_ResetVerticalScrollOnSwipe);
    }
    {
        using namespace OrvanePackages::Tech::Buttons;
        registry.AddComponent<ButtonHandler>("OrvanePackages.Tech.Buttons.ButtonHandler")
            .Field("button", &ButtonHandler::button);
        registry.AddComponent<ButtonRV, ButtonHandler>("OrvanePackages.Tech.Buttons.ButtonRV");
    }
    registry.AddComponent<ButtonRVShop>("ButtonRVShop")
        .Field("buttonRV", &ButtonRVShop::buttonRV)
        .Field("icon", &ButtonRVShop::icon)
        .Field("value", &ButtonRVShop::value);
    registry.AddComponent<RotateObject>("RotateObject")
        .Field("speed", &RotateObject::speed)
        .Field("rotateAxis", &RotateObject::rotateAxis);
    // A marker without fields: its presence on an object is all it tells.
    registry.AddComponent<ShopPreview>("ShopPreview");

    using namespace OrvanePackages::Tool::Collectible;
    // Runs on each call of RegisterShopTypes, as the once-only guard at the end covers just the
    // validation rules.
    CollectParticleFxSO::RegisterLoader();
    // A type nested in CollectibleCounter, added as a record and not as a component. Its scale
    // must be above 0, while a duration of 0 is allowed.
    registry.AddRecord<CollectibleCounter::Animation>("CollectibleCounter.Animation")
        .Field("target", &CollectibleCounter::Animation::target)
        .Field("scale", &CollectibleCounter::Animation::scale, engine::FieldRange::Positive())
        .Field("duration", &CollectibleCounter::Animation::duration,
               engine::FieldRange::NonNegative());
    registry.AddComponent<CollectibleCounter, View>("CollectibleCounter")
        .Field("icon", &CollectibleCounter::icon)
        .Field("amountLabel", &CollectibleCounter::amountLabel)
        .Field("animation", &CollectibleCounter::animation)
        .Field("fxAmountRatio", &CollectibleCounter::fxAmountRatio,
               engine::FieldRange::NonNegative())
        .Field("collectibleId", &CollectibleCounter::collectibleId)
        .Field("tagId", &CollectibleCounter::tagId);
    registry.AddComponent<CollectFx, View>("CollectFx")
        .Field("tagObserved", &CollectFx::tagObserved)
        .Field("collectibleObserved", &CollectFx::collectibleObserved);
    // Builds on CollectFx, registered just above with the tag and collectible being observed.
    registry.AddComponent<CollectParticleFx, CollectFx>("CollectParticleFx")
        .Field("mainCounterIndex", &CollectParticleFx::mainCounterIndex)
        .Field("prefab", &CollectParticleFx::prefab)
        .Field("config", &CollectParticleFx::config);

    // The program's patches, in the order they are attached.
    FabricPatch::Register<OrvanePackages::Tool::Collectible::CollectiblePatch>("CollectiblePatch");
    FabricPatch::Register<OrvanePackages::Tech::Trade::TradePatch>("TradePatch");
    // Attached last. Its ShopService depends on a CollectibleViewModel, which ShopPatch does not
    // add itself, so that model has to come from elsewhere.
    FabricPatch::Register<ShopPatch>("ShopPatch");

    // Once, however often the types are registered (each test registers them).
    static const bool rule = [] {
        // A function-local static is initialized once, even if several threads arrive together, so
        // a second call of RegisterShopTypes does not add the rules again.
        engine::AssetValidator::AddRule("Database/", CheckDatabaseFile);
        engine::AssetValidator::AddRule("templates/skins/", Skin::CheckTemplate);
        return true;
    }();
    (void)rule;
}
