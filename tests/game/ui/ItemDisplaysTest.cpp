/*
 * Runs five item displays side by side against the same stored count and ownership, and checks the
 * alpha, text or collider state each one ends up with. Every row of the table wipes the
 * preferences, stores its values, builds new objects, runs two frames and then opens the menu. The
 * count lives under the item's name and ownership under that name plus "HAS". Storing has to come
 * first, since the displays take their state from the store.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/data/Data.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/MeshRenderer.h"
#include "engine/ui/RichTextLabel.h"
#include "engine/ui/Text3D.h"
#include "engine/ui/UIImage.h"
#include "game/GameSetup.h"
#include "game/ui/MedicineGet.h"
#include "game/ui/S_UINumberGet.h"
#include "game/ui/UINumberGet.h"
#include "game/ui/WeaponGet.h"
#include "game/ui/WeaponNumCheack.h"
#include "tests/support/EngineTest.h"

// The small displays of what the player owns and has in stock, each shown for an item with the
// stored count and ownership given (a count of -1: nothing stored).
namespace {

class ItemDisplaysTest : public testsupport::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        GameSetup::registerAll();
    }

    // A negative count writes no count key at all, which differs from a stored 0; ownership is
    // written either way.
    static void store(const std::string& item, int count, int owned) {
        engine::PreferenceStore& s = engine::preferences();
        if (count >= 0) s.setInt(item, count);
        s.setInt(item + "HAS", owned);
    }
    static float alphaOf(engine::MeshRenderer& r) { return r.material().color.a; }
};

}  // namespace

TEST_F(ItemDisplaysTest, EachDisplayFadesWhatIsNotOwnedOrNotInStock) {
    struct Case {
        const char* item;
        int count;
        int owned;
        float slotAlpha;      // WeaponNumCheack: by ownership
        float stockAlpha;     // S_UINumberGet: by count
        float modelAlpha;     // WeaponGet: by count for grenades and medicine, else ownership
        float medicineAlpha;  // MedicineGet: by count, half when nothing is stored
        bool colliderOn;
    };
    // Count and ownership disagree in every row, which shows which of the two a display follows. A
    // Shotgun with 6 in stock but not owned has a faded slot (0.2) and a full stock image (1.0).
    const Case cases[] = {
        {"Shotgun", 0, 1, 1.0f, 0.2f, 1.0f, 0.5f, false},
        {"Shotgun", 6, 0, 0.2f, 1.0f, 0.5f, 1.0f, true},
        {"Grenade", 2, 0, 0.2f, 1.0f, 1.0f, 1.0f, true},
        {"Grenade", 0, 1, 1.0f, 0.2f, 0.5f, 0.5f, false},
        {"Medicine20", 3, 0, 0.2f, 1.0f, 1.0f, 1.0f, true},
        {"Medicine20", -1, 1, 1.0f, 0.2f, 0.5f, 0.5f, true},  // no key: the collider is left as it was
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.item) + " " + std::to_string(c.count) + " " + std::to_string(c.owned));
        // Without this the last row would still find the 3 stored for Medicine20 by the row
        // before, and its case of a missing key would not arise.
        engine::preferences().deleteAll();
        store(c.item, c.count, c.owned);

        engine::SceneObject& slot = engine::createObject(c.item);
        engine::UIImage& slotImage = slot.addComponent<engine::UIImage>();
        engine::SceneObject& menu = engine::createObject("Menu");
        // The menu stays inactive through the frames below, so its component first sees the slot
        // when the menu is opened.
        menu.setActive(false);
        menu.addComponent<WeaponNumCheack>().weaponUIArr = {slotImage};

        engine::SceneObject& stock = engine::createObject("Stock");
        engine::UIImage& stockImage = stock.addComponent<engine::UIImage>();
        const engine::RichTextLabel& count = stock.addComponent<engine::RichTextLabel>();
        S_UINumberGet& stockShown = stock.addComponent<S_UINumberGet>();
        // This display and UINumberGet are told their item through showName. The model and the
        // medicine get no such field, so their object's name has to be the item.
        stockShown.showName = c.item;
        stockShown.image = stockImage;

        engine::SceneObject& counted = engine::createObject("Counted");
        counted.addComponent<engine::MeshRenderer>();
        const engine::Text3D& count3d = counted.addComponent<engine::Text3D>();
        counted.addComponent<UINumberGet>().showName = c.item;

        engine::SceneObject& model = engine::createObject(c.item);
        engine::MeshRenderer& modelLook = model.addComponent<engine::MeshRenderer>();
        model.addComponent<WeaponGet>();
        engine::SceneObject& medicine = engine::createObject(c.item);
        engine::MeshRenderer& medicineLook = medicine.addComponent<engine::MeshRenderer>();
        const engine::BoxCollider& medicineBox = medicine.addComponent<engine::BoxCollider>();
        medicine.addComponent<MedicineGet>();

        frames(2);
        // No frame runs between this and the checks, so the slot's alpha must be set by the
        // activation itself.
        menu.setActive(true);
        // A missing count is shown as 0, so -1 expects the text "0".
        const std::string shownCount = std::to_string(std::max(c.count, 0));
        EXPECT_EQ(slotImage.color.a, c.slotAlpha);
        EXPECT_EQ(stockImage.color.a, c.stockAlpha);
        EXPECT_EQ(count.text, shownCount);
        EXPECT_EQ(count3d.text, shownCount);
        EXPECT_EQ(alphaOf(modelLook), c.modelAlpha);
        EXPECT_EQ(alphaOf(medicineLook), c.medicineAlpha);
        // The collider follows the count: off at 0, on at 2, 3 or 6.
        EXPECT_EQ(medicineBox.enabled(), c.colliderOn);
        // The slot, model and medicine carry the item's name, and two items appear in two rows
        // each, so leftovers would mix with the next row's objects. The references above must not
        // be used after this.
        for (engine::SceneObject* o : {&slot, &menu, &stock, &counted, &model, &medicine}) engine::destroy(*o);
        frames(1);
    }
}
