/*
 * Checks how values travel between variables and controls: property keys name a value, links
 * convert to and from a variable, interface sets route a key to a member, and the manager joins
 * links to a target. A fake control records what it receives and a counter records notifications,
 * so both directions can be observed. A push goes from a linked variable through the set to the
 * control, and a pull comes back the same way. Nothing moves until the manager has a target.
 */
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "foundation/values/OoLink.h"
#include "foundation/values/OoValue.h"

namespace {

// A control stand-in that answers a fixed set of keys.
class FakeControl : public OoInterface {
 public:
  explicit FakeControl(std::vector<OoPropertyKey> keys) : keys_(std::move(keys)) {}

  // Accepts any key, even one missing from keys_, so a value that arrives at the wrong member
  // shows up in its record. Values are kept as text, which lets integers and doubles be compared
  // in one list.
  bool SetValue(const OoPropertyKey& key, const OoValue& value) override {
    received.push_back(value.ToString());
    lastKey = key;
    return true;
  }
  bool GetValue(const OoPropertyKey&, OoValue& value) override {
    if (!answer) return false;
    value = answer;
    return true;
  }
  bool HasKey(const OoPropertyKey& key) override {
    for (const OoPropertyKey& k : keys_)
      if (k == key) return true;
    return false;
  }

  std::vector<std::string> received;
  OoPropertyKey lastKey;
  // Not owned; the tests point it at string literals. Null makes GetValue return false and leave
  // the caller's value alone.
  const char* answer = nullptr;

 private:
  std::vector<OoPropertyKey> keys_;
};

class NotifyCounter : public OoNotify {
 public:
  void Notify(const OoPropertyKey& key) override {
    codes.push_back(key.id);
    keys.push_back(key);
  }
  std::vector<int> codes;
  std::vector<OoPropertyKey> keys;
};

}  // namespace

TEST(ControlExchange, PropertyKeys) {
  EXPECT_EQ(PropertyTag("enab"), 0x62616E65);  // 'e' in the lowest byte
  // A default key has -1 in both parts, so it differs from OoPropertyKey(-1), whose tag is 0.
  const OoPropertyKey none;
  EXPECT_EQ(none.id, -1);
  EXPECT_EQ(none.tag, -1);
  EXPECT_TRUE(none == OoPropertyKey());
  EXPECT_FALSE(none == OoPropertyKey(-1));
  EXPECT_FALSE(none == OoPropertyKey(-1, 0));
  EXPECT_EQ(OoPropertyKey(12), OoPropertyKey(12, 0));
  EXPECT_EQ(OoPropertyKey(12, "show"), OoPropertyKey(12, PropertyTag("show")));
  // A key made from text alone carries the packed text as its id and 0 as its tag.
  EXPECT_EQ(OoPropertyKey("titl"), OoPropertyKey(PropertyTag("titl"), 0));
  static_assert(sizeof(OoPropertyKey) == 8);
}

TEST(ControlExchange, DefaultLinkIsHarmless) {
  OoLink link;
  EXPECT_EQ(link.GetKind(), OoLink::kShort);
  link.Store(OoValue(7));
  EXPECT_EQ(link.GetValue().ToInt(), 7);
  OoLink other;
  EXPECT_EQ(other.GetTarget(), link.GetTarget());
  // Default links share one target, so this puts back the 0 that the 7 stored above had replaced.
  other.Store(OoValue(0));
}

TEST(ControlExchange, LinkStoresThroughConversion) {
  double d = 0;
  std::string text;
  short s = 0;
  OoLink(&d).Store(OoValue("2.5"));
  OoLink(&text).Store(OoValue(2.5));
  // 40000 is above 32767, the largest 16-bit short, so the conversion fails: the variable reads 0
  // and the failure flag is set.
  OoLink(&s).Store(OoValue(40000));
  EXPECT_EQ(d, 2.5);
  EXPECT_EQ(text, "2.5");
  EXPECT_EQ(s, 0);
  EXPECT_TRUE(ConversionFailed());
  int i = 41;
  const OoValue value = OoLink(&i).GetValue();
  EXPECT_EQ(value.Kind(), kValueInt);
  EXPECT_EQ(value.ToInt(), 41);
  // The braces matter: with parentheses this line would declare a function taking an OoLink& named
  // d.
  const OoValue fromLink{OoLink(&d)};
  EXPECT_EQ(fromLink.Kind(), kValueDouble);
  EXPECT_EQ(fromLink.ToDouble(), 2.5);
}

TEST(ControlExchange, InterfaceSetAsksFirstMemberWithTheKey) {
  FakeControl first({OoPropertyKey(1), OoPropertyKey(2)});
  FakeControl second({OoPropertyKey(2), OoPropertyKey(3)});
  OoInterfaceSet set;
  // The second argument decides whether the member reports its notifications to the set. Both
  // members take part in key lookup either way.
  set.AddMember(&first, true);
  set.AddMember(&second, false);

  // Both members hold key 2; the one added first gets the value and the other must see nothing.
  EXPECT_TRUE(set.SetValue(OoPropertyKey(2), OoValue(5)));
  EXPECT_EQ(first.received, std::vector<std::string>{"5"});
  EXPECT_TRUE(second.received.empty());
  EXPECT_TRUE(set.SetValue(OoPropertyKey(3), OoValue(6)));
  EXPECT_EQ(second.received, std::vector<std::string>{"6"});
  EXPECT_FALSE(set.SetValue(OoPropertyKey(9), OoValue(7)));
  EXPECT_FALSE(set.HasKey(OoPropertyKey(9)));
  EXPECT_TRUE(set.HasKey(OoPropertyKey(3)));

  OoPropertyKey mapped;
  // Without a mapping the answer is false, yet the output still receives the key unchanged.
  EXPECT_FALSE(set.MapKey(OoPropertyKey(4, "list"), mapped));
  EXPECT_EQ(mapped, OoPropertyKey(4, "list"));

  // Attached members report to the set, and the set to its own listener.
  NotifyCounter owner;
  set.SetListener(&owner);
  first.Notify(17);
  // The second member was added unattached, so its 18 must not reach the owner.
  second.Notify(18);
  EXPECT_EQ(owner.codes, std::vector<int>{17});
  // A plain code climbs as {code, 0}; a window's key keeps its tag.
  EXPECT_EQ(owner.keys.back(), OoPropertyKey(17, 0));
  first.Notify(OoPropertyKey(1005, "titl"));
  EXPECT_EQ(owner.keys.back(), OoPropertyKey(1005, "titl"));

  // Without a list of its own an interface lists nothing.
  std::vector<OoPropertyKey> keys{OoPropertyKey(1)};
  EXPECT_FALSE(first.GetKeys(keys));
  EXPECT_TRUE(keys.empty());

  set.RemoveMember(&first);
  // Removing a member that is already gone changes nothing, so one member is left and key 2 now
  // falls to the second control.
  set.RemoveMember(&first);
  EXPECT_EQ(set.GetMembers().size(), 1u);
  EXPECT_TRUE(set.SetValue(OoPropertyKey(2), OoValue(8)));
  EXPECT_EQ(second.received.back(), "8");
}

TEST(ControlExchange, ManagerPushesAndPulls) {
  FakeControl control({OoPropertyKey(10), OoPropertyKey(11)});
  OoInterfaceSet set;
  set.AddMember(&control, true);

  int count = 3;
  double rate = 0.5;
  int copy = 9;
  OoUIManager manager;
  manager.LinkValue(OoPropertyKey(10), OoLink(&count));
  manager.LinkValue(OoPropertyKey(11), OoLink(&rate));
  // A second link under key 10 is added beside the first, not in its place. A push of everything
  // follows the order of linking: 3, 0.5, 9.
  manager.LinkValue(OoPropertyKey(10), OoLink(&copy));

  manager.PushAll();  // no target: nothing
  manager.PullValue(OoPropertyKey(10));
  EXPECT_TRUE(control.received.empty());
  EXPECT_EQ(count, 3);

  manager.SetTarget(&set);
  manager.PushAll();
  EXPECT_EQ(control.received, (std::vector<std::string>{"3", "0.5", "9"}));
  control.received.clear();
  manager.PushValue(OoPropertyKey(10));
  EXPECT_EQ(control.received, (std::vector<std::string>{"3", "9"}));

  control.answer = "12";
  // One pull writes to both variables linked under key 10 and leaves the one under key 11 as it
  // was.
  manager.PullValue(OoPropertyKey(10));
  EXPECT_EQ(count, 12);
  EXPECT_EQ(copy, 12);
  EXPECT_EQ(rate, 0.5);

  // Text that is no number turns the int into 2147483647, the missing value, and sets the failure
  // flag.
  control.answer = "abc";
  manager.PullValue(OoPropertyKey(10));
  EXPECT_EQ(count, 2147483647);
  EXPECT_TRUE(ConversionFailed());

  // A control that gives nothing leaves the default short 0.
  control.answer = nullptr;
  manager.PullValue(OoPropertyKey(11));
  EXPECT_EQ(rate, 0.0);

  manager.ClearLinks();
  EXPECT_EQ(manager.GetLinkCount(), 0u);
}
