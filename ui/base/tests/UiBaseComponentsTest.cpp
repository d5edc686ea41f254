/*
 * Checks that the base UI components load from scene text and that the switcher can come from its
 * template. The first test loads one small scene, expects a quiet log, then reads the fields back
 * and adds a list item. The second loads no scene and asks only for the shared instance.
 * Registration has to come before the load, because the scene text names its types by their
 * registered strings.
 */
#include "platform/core/Behaviour.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneObject.h"
#include "testing/LogCapture.h"
#include "testing/TestHost.h"
#include "ui/base/BidixSwitcher.h"
#include "ui/base/CanvasUtils.h"
#include "ui/base/CanvasUtils_Scaler.h"
#include "ui/base/ItemsListInstancer.h"
#include "ui/base/UiBaseComponents.h"

#include <gtest/gtest.h>

namespace {

class Cell : public Plat::Behaviour {};
// The list template needs a concrete item type. The empty Cell supplies one, so only the list's
// own behaviour is under test.
class CellList : public Caelix::UI::ItemsListInstancer<Cell> {};

TEST(UiBaseComponents, SceneFilesSetFieldsByName)
{
    Plat::Testing::TestHost host;
    Caelix::RegisterUiBaseComponents(host.registry());
    host.registry().Register<Cell>("Test.Cell");
    host.registry().Register<CellList>("Test.CellList", &CellList::Describe);
    // The capture starts before the load, so that warnings and errors raised while loading reach
    // the count below.
    Plat::Testing::LogCapture log;
    ASSERT_TRUE(host.LoadSceneText(R"({"objects": [
        {"name": "Canvas", "components": [
            {"type": "Caelix.UI.CanvasUtils_Scaler",
             "fields": {"baseScaleFactor": 0.5, "pixelReferenceDPI": 100, "manualScale": 2, "manualScaleFromView": 1.5}},
            {"type": "Caelix.UI.CanvasUtils", "fields": {"canvasScaler": "Canvas"}}]},
        {"name": "Switch", "components": [
            {"type": "Caelix.BidixSwitcher", "fields": {"fieldType": "RTL", "updateType": 1}}]},
        {"name": "List", "components": [
            {"type": "Test.CellList", "fields": {"protoform": "Row", "_itemsParent": "Holder", "poolType": "Local"}}]},
        {"name": "Row", "components": [{"type": "Test.Cell"}]},
        {"name": "Holder"}]})"));
    EXPECT_EQ(log.Count(Plat::LogLevel::Warning) + log.Count(Plat::LogLevel::Error), 0u) << log.Dump();

    auto* scaler = host.scene().Find("Canvas")->GetComponent<Caelix::UI::CanvasUtils_Scaler>();
    ASSERT_NE(scaler, nullptr);
    EXPECT_EQ(scaler->baseScaleFactor, 0.5f);
    EXPECT_EQ(scaler->pixelReferenceDPI, 100.0f);
    EXPECT_EQ(scaler->manualScale, 2.0f);
    EXPECT_EQ(scaler->manualScaleFromView, 1.5f);
    auto* utils = host.scene().Find("Canvas")->GetComponent<Caelix::UI::CanvasUtils>();
    ASSERT_NE(utils, nullptr);
    // The scene text names the object "Canvas"; the reference must arrive as the scaler component
    // on that object.
    EXPECT_EQ(utils->canvasScaler.get(), scaler);

    auto* sw = host.scene().Find("Switch")->GetComponent<Caelix::BidixSwitcher>();
    ASSERT_NE(sw, nullptr);
    EXPECT_EQ(sw->fieldType, Caelix::BidixSwitcher::FieldType::RTL);
    // The scene gives fieldType by name and updateType as the number 1, so both ways of writing an
    // enum are covered.
    EXPECT_EQ(sw->updateType, Caelix::BidixSwitcher::UpdateType::Auto);

    auto* list = host.scene().Find("List")->GetComponent<CellList>();
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->poolType, CellList::PoolType::Local);
    // List stands before Holder and Row in the scene text, so its references point forward to
    // objects that come later.
    EXPECT_EQ(&list->itemsParent().sceneObject(), host.scene().Find("Holder"));
    ASSERT_TRUE(list->protoform);
    Cell* item = list->AddItem();
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(item->sceneObject().parent(), host.scene().Find("Holder"));
}

TEST(UiBaseComponents, SwitchIsMadeFromItsPersistentTemplate)
{
    Plat::Testing::TestHost host;
    Caelix::RegisterUiBaseComponents(host.registry());
    Caelix::RegisterUiBaseTemplates(host.templates());
    Caelix::BidixSwitcher* sw = Caelix::BidixSwitcher::Instance();
    ASSERT_NE(sw, nullptr);
    EXPECT_TRUE(sw->sceneObject().dontDestroyOnLoad());
    EXPECT_EQ(sw->updateType, Caelix::BidixSwitcher::UpdateType::Manual);
    // A second call must hand back the same object, not make another from the template.
    EXPECT_EQ(Caelix::BidixSwitcher::Instance(), sw);
}

}  // namespace
