// The service and view-model framework: services that wait for their view models (already
// there, added later, ready later), patches attached once, services ticked only with focus,
// views bound once the database is ready and given their models late, the tab buttons.
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/shop/FabricTailor.h"
#include "game/shop/ShopButton.h"
#include "game/shop/ShopTestWorld.h"
#include "game/shop/TagButton.h"
#include "game/shop/View.h"

namespace {

using namespace shoptest;
using namespace OrvanePackages::Tech::Structure;

// A view model whose moment of readiness the test picks: with readyAtOnce set it reports
// completion from inside InitializeViewModel, otherwise it stays unready until MakeReady. The
// disposals counter lets a test tell one clean-up from two.
class Model : public ViewModel {
public:
    bool readyAtOnce = true;
    void MakeReady() { OnInitializationComplete(); }

protected:
    void InitializeViewModel() override {
        if (readyAtOnce) OnInitializationComplete();
    }
    void DisposeManaged() override { ++disposals; }
    void DisposeUnmanaged() override {}

public:
    int disposals = 0;
};
// Adds nothing but a class of its own, which is enough to make look-ups by exact class tell it
// from Model.
class DerivedModel : public Model {};

// A service that waits for one Model and records what the framework does to it: completions,
// ticks, pause changes and clean-ups.
class Probe : public Service<Model> {
public:
    int completions = 0, updates = 0, disposals = 0;
    // Turns true only if the service finds itself in the retailer's list while it is being
    // completed. It stays false when completion runs before the listing.
    bool listedAtCompletion = false;
    std::vector<bool> pauses;
    FabricRetailer* retailer = nullptr;

    void Update() override { ++updates; }
    void Paused(bool isPause) override { pauses.push_back(isPause); }

protected:
    void OnInitialize(FabricRetailer& r) override {
        // Stored before the base call, because a model that is already ready completes the service
        // during AddService, and OnInitializationComplete reads this pointer.
        retailer = &r;
        Service::OnInitialize(r);
    }
    void OnInitializationComplete() override {
        ++completions;
        for (const auto& s : retailer->services)
            if (s.get() == this) listedAtCompletion = true;
    }
    void DisposeManaged() override { ++disposals; }
    void DisposeUnmanaged() override {}
};

class Patch : public FabricPatch {
protected:
    void FillCollections() override {
        // Fresh parts are made on each call, so two patches of this class share no objects. That
        // they count as the same patch must come from their class.
        viewModels.push_back(std::make_shared<Model>());
        services.push_back(std::make_shared<Probe>());
    }
};

class Framework : public ShopWorld {
protected:
    FabricRetailer retailer;
};

TEST_F(Framework, AServiceWhoseModelIsReadyCompletesBeforeItIsListed) {
    retailer.AddViewModel(std::make_shared<Model>());
    auto probe = std::make_shared<Probe>();
    retailer.AddService(probe);
    // The model was ready before the service came, so the whole wait is over within AddService,
    // without a frame or an update.
    EXPECT_EQ(probe->completions, 1);
    EXPECT_FALSE(probe->listedAtCompletion);
    EXPECT_EQ(probe->viewModel, retailer.GetViewModel<Model>());
    EXPECT_EQ(probe->AwaitedViewModelCount(), 0);
}

// The wait has two stages. The model's arrival fills viewModel but leaves completions at 0; only
// its readiness raises the count to 1.
TEST_F(Framework, AServiceWaitsForItsModelToArriveAndBeReady) {
    auto probe = std::make_shared<Probe>();
    retailer.AddService(probe);
    EXPECT_EQ(probe->completions, 0);
    auto model = std::make_shared<Model>();
    model->readyAtOnce = false;
    retailer.AddViewModel(model);
    EXPECT_EQ(probe->completions, 0) << "there, but not ready";
    EXPECT_EQ(probe->viewModel, model.get());
    model->MakeReady();
    EXPECT_EQ(probe->completions, 1);
    model->MakeReady(); // no change: no event
    // A second model of the same class comes after the wait is over. It must neither complete the
    // service again nor reopen the wait.
    retailer.AddViewModel(std::make_shared<Model>());
    EXPECT_EQ(probe->completions, 1);
    EXPECT_EQ(probe->AwaitedViewModelCount(), 0);
}

TEST_F(Framework, LookUpsTakeTheExactClass) {
    retailer.AddViewModel(std::make_shared<DerivedModel>());
    // A DerivedModel would pass a dynamic_cast to Model, yet the look-up returns null because it
    // compares the exact class.
    EXPECT_EQ(retailer.GetViewModel<Model>(), nullptr);
    EXPECT_NE(retailer.GetViewModel<DerivedModel>(), nullptr);
    auto probe = std::make_shared<Probe>();
    retailer.AddService(probe);
    EXPECT_EQ(probe->completions, 0) << "a subclass is not the model it waits for";
}

TEST_F(Framework, APatchClassIsAttachedOnceAndDetachedWithItsParts) {
    Fabric fabric;
    auto first = FabricPatch::Create<Patch>();
    fabric.AttachPatch(first);
    // A second instance of an attached class is ignored together with its parts: one patch and one
    // service remain.
    fabric.AttachPatch(FabricPatch::Create<Patch>());
    EXPECT_EQ(fabric.patches.size(), 1u);
    ASSERT_EQ(fabric.retailer.services.size(), 1u);
    // These shared pointers keep the parts alive after the detach empties the lists, so their
    // counters can still be read.
    auto probe = std::static_pointer_cast<Probe>(fabric.retailer.services[0]);
    auto model = std::static_pointer_cast<Model>(fabric.retailer.viewModels[0]);
    EXPECT_EQ(probe->completions, 1) << "models come before services";
    // The argument is a newly built Patch, not the attached one, so the match goes by class and
    // not by identity.
    fabric.DettachPatch(Patch{});
    EXPECT_TRUE(fabric.patches.empty());
    EXPECT_TRUE(fabric.retailer.services.empty());
    EXPECT_TRUE(fabric.retailer.viewModels.empty());
    EXPECT_EQ(probe->disposals, 1);
    EXPECT_EQ(model->disposals, 1);
    probe->Dispose();
    model->Dispose();
    EXPECT_EQ(probe->disposals, 1) << "disposed once";
    EXPECT_EQ(model->disposals, 1);
}

TEST_F(Framework, ServicesRunOnlyWhileTheApplicationHasFocus) {
    Fabric fabric;
    fabric.AttachPatch(FabricPatch::Create<Patch>());
    auto probe = std::static_pointer_cast<Probe>(fabric.retailer.services[0]);
    fabric.Update();
    EXPECT_EQ(probe->updates, 0) << "no focus reported yet";
    fabric.OnApplicationFocus(true);
    // Repeating the same focus state sends no second Paused. Of the four Update calls in this
    // test, the two made with focus reach the service.
    fabric.OnApplicationFocus(true);
    fabric.Update();
    fabric.Update();
    fabric.OnApplicationFocus(false);
    fabric.Update();
    EXPECT_EQ(probe->updates, 2);
    EXPECT_EQ(probe->pauses, (std::vector<bool>{false, true})) << "only on a change";
}

// A view of the shop that notes when its models are ready.
class ShopProbeView : public View {
public:
    OrvanePackages::Meta::Shop::Shop* shop = nullptr;
    int ready = 0;

protected:
    void OnInitialization(FabricRetailer& r) override {
        // Gives the shop at once if it is registered. Otherwise the result is null, the view keeps
        // awaiting one model, and OnViewModelAdded takes over.
        shop = WaitViewModel<OrvanePackages::Meta::Shop::Shop>(r);
    }
    void OnViewModelAdded(FabricRetailer&, IViewModel& m) override {
        // Models of other kinds fail the cast and are passed over. The check for an empty shop
        // keeps a view that has its model from reporting the arrival twice.
        if (auto* s = dynamic_cast<OrvanePackages::Meta::Shop::Shop*>(&m); s && !shop) {
            shop = s;
            ArrivedViewModel(m);
        }
    }
    void OnViewModelsReady() override { ++ready; }
    void DisposeManaged() override {}
};

TEST_F(Framework, ViewsAreBoundOnceTheDatabaseIsReady) {
    auto& early = engine::GameObject::Create("Early").AddComponent<ShopProbeView>();
    // The component exists already, but a view is listed only once it is bound, and that waits for
    // the database.
    EXPECT_TRUE(FabricFacade::GetViews<ShopProbeView>().empty());
    Open();
    EXPECT_EQ(FabricFacade::GetViews<ShopProbeView>(), std::vector<ShopProbeView*>{&early});
    EXPECT_EQ(early.ready, 1);
    EXPECT_EQ(early.shop, &TheShop());
    auto& late = engine::GameObject::Create("Late").AddComponent<ShopProbeView>();
    EXPECT_EQ(late.ready, 1) << "bound at once";
    EXPECT_EQ(FabricFacade::GetViews<View>().size(), 2u);
    // Destroying the object takes its view off the list at once, so the facade keeps no pointer to
    // it. Dispose then lets go of the view that is left.
    engine::DestroyImmediate(late.gameObject());
    EXPECT_EQ(FabricFacade::GetViews<View>().size(), 1u);
    FabricFacade::Dispose();
    EXPECT_TRUE(FabricFacade::GetViews<View>().empty());
}

TEST_F(Framework, TheTailorStartsEverythingOnceTheDatabaseIsReadAndSavesOnQuit) {
    // These steps are done by hand instead of through Open, since the tailor must do the starting.
    // Content, roots and progress folder come first because adding the component already reads the
    // database.
    WriteContent();
    engine::Resources::SetRoots({AssetsRoot()});
    Database::SetProgressFolder(m_Folder / "data");
    auto& view = engine::GameObject::Create("View").AddComponent<ShopProbeView>();
    EXPECT_FALSE(Database::IsInitialized());
    auto& tailor = engine::GameObject::Create("Fabric").AddComponent<FabricTailor>();
    ASSERT_TRUE(Database::IsInitialized());
    ASSERT_NE(FabricFacade::Retailer().GetViewModel<Shop>(), nullptr);
    EXPECT_TRUE(TheShop().IsReady());
    EXPECT_EQ(TheShop().fullCategoryList.size(), 3u);
    EXPECT_EQ(view.ready, 1) << "bound when the database became ready";
    EXPECT_FALSE(Trade().IsRunning());
    Frames(1);
    EXPECT_TRUE(Trade().IsRunning()) << "focus reported after the frame";
    Give(25);
    engine::DestroyImmediate(tailor.gameObject()); // as at quit: write, then let go
    EXPECT_FALSE(Database::IsInitialized());
    EXPECT_TRUE(FabricFacade::Retailer().viewModels.empty());
    EXPECT_TRUE(FabricFacade::GetViews<View>().empty());
    // A fresh start from the same folder: the 25 coins can only come from what was written while
    // the tailor was being destroyed.
    Open();
    EXPECT_DOUBLE_EQ(Amount(kCoins), 25);
}

TEST_F(Framework, AViewBoundBeforeItsModelIsRegisteredGetsItLate) {
    WriteContent();
    engine::Resources::SetRoots({AssetsRoot()});
    Database::SetProgressFolder(m_Folder / "data");
    // With the database ready the view is bound as soon as it is created, but no shop is
    // registered, so it goes on awaiting one model.
    Database::Initialize(); // no patches yet
    auto& view = engine::GameObject::Create("View").AddComponent<ShopProbeView>();
    auto& button =
        engine::GameObject::Create("Shop").AddComponent<OrvanePackages::Meta::Shop::ShopButton>();
    EXPECT_EQ(view.ready, 0);
    EXPECT_EQ(view.AwaitedViewModelCount(), 1);
    FabricFacade::AttachPatch(
        FabricPatch::Create<OrvanePackages::Tool::Collectible::CollectiblePatch>());
    FabricFacade::AttachPatch(FabricPatch::Create<OrvanePackages::Meta::Shop::ShopPatch>());
    EXPECT_EQ(view.ready, 1);
    EXPECT_EQ(view.shop, &TheShop());
    EXPECT_EQ(button.shop, &TheShop());
}

TEST_F(Framework, TabButtonsShowTheirTagAndDisableTheOpenTab) {
    // Builds a tab with its button and title already wired. The tabs are made before Open, after
    // which their titles must have been filled in.
    auto tab = [](const char* name, int32_t tagId) -> OrvanePackages::Meta::Shop::TagButton& {
        auto& object =
            engine::GameObject::Create(name, std::make_unique<engine::ui::RectTransform>());
        auto& button = object.AddComponent<OrvanePackages::Meta::Shop::TagButton>();
        button.tagId = tagId;
        button.button = &object.AddComponent<engine::ui::Button>();
        auto& title =
            engine::GameObject::Create("Title", std::make_unique<engine::ui::RectTransform>());
        button.title = &title.AddComponent<engine::ui::Text>();
        return button;
    };
    // The labels are edited before Open, because the titles are taken from the content it loads.
    content["LabelConfig"]["records"][0]["name"] = "Timber";
    content["LabelConfig"]["records"][1]["name"] = ""; // no title: the page's own name
    auto& wood = tab("Wood", kWood);
    auto& iron = tab("Iron", kIronPage);
    Open();
    EXPECT_EQ(wood.title->text(), "Timber");
    EXPECT_EQ(iron.title->text(), "Iron");
    // The shop opens on the wood page, so that tab is disabled. Pressing the iron tab changes the
    // page and swaps the two states.
    TheShop().Show();
    EXPECT_FALSE(wood.button->interactable());
    EXPECT_TRUE(iron.button->interactable());
    iron.button->Press();
    EXPECT_EQ(TheShop().category, &Page(kIronPage));
    EXPECT_TRUE(wood.button->interactable());
    EXPECT_FALSE(iron.button->interactable());
    TheShop().Hide(); // closing changes no tab
    EXPECT_FALSE(iron.button->interactable());
}

} // namespace
