#include "platform/rtl/classes.h"

#include <gtest/gtest.h>

namespace {

struct Probe : TComponent {
    using TComponent::TComponent;
    std::vector<std::pair<TComponent *, TOperation>> seen;
    int loaded = 0;
    void Notification(TComponent *c, TOperation op) override
    {
        seen.emplace_back(c, op);
        TComponent::Notification(c, op);
    }
    void Loaded() override
    {
        ++loaded;
        TComponent::Loaded();
    }
};

} // namespace

TEST(Component, OwnerFreesOwnedAndNotifiesWatchers)
{
    auto *owner = new Probe(nullptr);
    auto *child = new Probe(owner);
    child->SetName(QStringLiteral("Btn_OK"));
    Probe watcher(nullptr);
    child->FreeNotification(&watcher);
    EXPECT_EQ(owner->ComponentCount(), 1);
    EXPECT_EQ(owner->FindComponent(QStringLiteral("btn_ok")), child);
    EXPECT_THROW((new Probe(owner))->SetName(QStringLiteral("BTN_OK")), EComponentError);
    delete owner;
    ASSERT_EQ(watcher.seen.size(), 1u);
    EXPECT_EQ(watcher.seen[0].second, opRemove);
}

TEST(Component, LoadingBracketCallsLoadedOnce)
{
    Probe form(nullptr);
    auto *a = new Probe(&form);
    form.BeginLoading();
    EXPECT_TRUE(a->HasState(csLoading));
    form.EndLoading();
    EXPECT_FALSE(a->HasState(csLoading));
    EXPECT_EQ(a->loaded, 1);
    EXPECT_EQ(form.loaded, 1);
}

TEST(Persistent, UnsupportedAssignRaises)
{
    TComponent a, b;
    EXPECT_THROW(a.Assign(&b), EConvertError);
}
