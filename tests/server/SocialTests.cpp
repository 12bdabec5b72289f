/*
 * Drives the server's friend, presence, notification and newsletter requests through
 * ServerFixture, one JSON message at a time, as a logged-in client would send them. The tests
 * compare the numeric reply codes, then look behind them at pushes, stored settings and the mail
 * outbox, because some requests answer alike on purpose whether or not anything happened. Order
 * matters within a test: sessions, friendships, the clock and the outbox carry over from one step
 * to the next.
 */
#include "tests/server/ServerFixture.h"

#include "protocol/RecordText.h"

#include "engine/records/NetworkRecords.h"

namespace server::test {
namespace {

using Social = ServerFixture;

nlohmann::json Add(const std::string& name)
{
    return { { "type", "add_friend" }, { "username", name } };
}

// Walks one friendship from refusal to removal, each code depending on the steps before it: 3 for
// an unknown name, 5 for oneself, 1 once added, 4 when already a friend. Names match regardless of
// case, since "BOB" finds bob. Removal answers 2 the first time and 3 when there is nothing left
// to remove.
TEST_F(Social, FriendReplies)
{
    int32_t bobId = 0;
    const uint64_t ann = LoggedIn("ann");
    LoggedIn("bob", &bobId);
    EXPECT_EQ(Code(ann, Add("nobody")), 3);
    EXPECT_EQ(Code(ann, Add("ann")), 5);
    EXPECT_EQ(Code(ann, Add("BOB")), 1);
    EXPECT_EQ(TakePushes(ann, "friends_changed"), 1);
    EXPECT_EQ(Code(ann, Add("bob")), 4);
    const auto reply = Request(ann, { { "type", "friends" }, { "first", 0 } });
    EXPECT_EQ(reply["total"], 1);
    // The list travels as one encoded string and has to be decoded into records before its fields
    // can be compared.
    const auto friends = protocol::DecodeRecords<engine::records::FriendInfo>(reply["entries"].get<std::string>());
    ASSERT_EQ(friends.size(), 1u);
    EXPECT_EQ(friends[0].userID, static_cast<uint32_t>(bobId));
    EXPECT_EQ(friends[0].displayName, "bob");
    EXPECT_EQ(friends[0].userRating, 1500);
    EXPECT_EQ(Code(ann, { { "type", "remove_friend" }, { "user_id", bobId } }), 2);
    EXPECT_EQ(Code(ann, { { "type", "remove_friend" }, { "user_id", bobId } }), 3);
}

TEST_F(Social, FriendsAreAddedByUserIdAndByEmailAddress)
{
    int32_t bobId = 0;
    int32_t annId = 0;
    const uint64_t ann = LoggedIn("ann", &annId);
    const uint64_t bob = LoggedIn("bob", &bobId);
    struct Case
    {
        uint64_t m_From;
        nlohmann::json m_Body;
        int m_Code;
    };
    for (const Case& c : { Case { ann, { { "type", "add_friend_id" }, { "user_id", 999999 } }, 3 },
                           Case { ann, { { "type", "add_friend_id" }, { "user_id", annId } }, 5 },
                           Case { ann, { { "type", "add_friend_id" }, { "user_id", bobId } }, 1 },
                           Case { bob, { { "type", "add_friend_email" }, { "email", "ANN@Example.test" } }, 1 } })
        EXPECT_EQ(Code(c.m_From, c.m_Body), c.m_Code) << c.m_Body.dump();
    // The address form answers 1 for unknown addresses too, so its code alone proves nothing. Only
    // bob's total of 1 shows that ann was found despite the different case.
    const auto friends = Request(bob, { { "type", "friends" }, { "first", 0 } });
    EXPECT_EQ(friends["total"], 1);
}

// Whether the address has an account, is a friend already or is one's own, the answer is the same.
TEST_F(Social, AddingAFriendByAddressTellsNothingAboutTheAddress)
{
    const uint64_t ann = LoggedIn("ann");
    LoggedIn("bob");
    ASSERT_EQ(Code(ann, Add("bob")), 1);
    // Drops what adding bob by name has sent, so that the loop counts only the push caused by each
    // address.
    m_Sent.clear();
    std::vector<nlohmann::json> replies;
    for (const char* email : { "nobody@example.test", "bob@example.test", "ann@example.test", "cy@example.test" }) {
        nlohmann::json reply = Request(ann, { { "type", "add_friend_email" }, { "email", email } });
        // The "re" field is left out of the comparison, so a difference there between two requests
        // does not count.
        reply.erase("re");
        replies.push_back(reply);
        EXPECT_EQ(TakePushes(ann, "friends_changed"), 1) << email;
    }
    for (const auto& reply : replies)
        EXPECT_EQ(reply, replies.front());
    // The one friend is bob from the setup; none of the four addresses added another.
    EXPECT_EQ(Request(ann, { { "type", "friends" }, { "first", 0 } })["total"], 1);
}

TEST_F(Social, PresenceIsShownToMutualFriendsOnly)
{
    int32_t annId = 0;
    int32_t bobId = 0;
    const uint64_t ann = LoggedIn("ann", &annId);
    const uint64_t bob = LoggedIn("bob", &bobId);
    const uint64_t eve = LoggedIn("eve");
    ASSERT_EQ(Code(ann, Add("bob")), 1);
    const auto ask = nlohmann::json { { "type", "online_status" }, { "user_ids", { bobId, 999 } } };
    // Statuses come back in the order of the ids asked for, and the unknown id 999 reads 0 like a
    // stranger instead of failing the request. Bob changes from 0 to 3 once the friendship is
    // mutual, and to 1 after he disconnects.
    EXPECT_EQ(Request(ann, ask)["statuses"], nlohmann::json({ 0, 0 })) << "a one-sided friend is a stranger";
    ASSERT_EQ(Code(bob, Add("ann")), 1);
    EXPECT_EQ(Request(ann, ask)["statuses"], nlohmann::json({ 3, 0 }));
    EXPECT_EQ(Request(eve, ask)["statuses"], nlohmann::json({ 0, 0 })) << "a stranger learns nothing";
    m_Core->Disconnect(bob);
    EXPECT_EQ(Request(ann, ask)["statuses"], nlohmann::json({ 1, 0 }));
}

TEST_F(Social, NotificationSettingsAndNewsletterOptIn)
{
    const uint64_t ann = LoggedIn("ann");
    EXPECT_EQ(Code(ann, { { "type", "set_notification" }, { "index", 2 }, { "enabled", true } }), 0);
    const auto settings = Request(ann, { { "type", "get_notifications" } });
    EXPECT_EQ(settings["enabled"], nlohmann::json({ 0, 0, 1 }));
    EXPECT_EQ(Code(ann, { { "type", "device_id" }, { "device", "fcm-registration" } }), 0);
    // The 1 is ann's user id, hers being the only account this test logs in.
    EXPECT_EQ(m_Storage->DeviceId(1), "fcm-registration");

    EXPECT_EQ(Code(ann, { { "type", "newsletter" }, { "email", "ann@example.test" }, { "flags", 0 } }), 0);
    EXPECT_FALSE(m_Storage->NewsletterConfirmed("ann@example.test")) << "double opt-in";
    EXPECT_TRUE(m_Core->Accounts().ConfirmNewsletter(LastMailToken("newsletter_confirm.php")));
    EXPECT_TRUE(m_Storage->NewsletterConfirmed("ann@example.test"));
}

int Mails(const std::filesystem::path& outbox)
{
    return static_cast<int>(
        std::distance(std::filesystem::directory_iterator(outbox), std::filesystem::directory_iterator()));
}

TEST_F(Social, NewsletterSignUpsCannotFloodAnAddressOrTheOutbox)
{
    const uint64_t ann = LoggedIn("ann");
    // Later counts are relative to this one, so mail already there after the login does not
    // matter.
    const int before = Mails(m_Dir / "outbox");
    const auto signUp = [&](const std::string& email) {
        return Code(ann, { { "type", "newsletter" }, { "email", email }, { "flags", 0 } });
    };
    // Even rounds use capitals and odd ones do not, so both spellings must count as one address.
    // Repeats still answer 0, though no further mail goes out.
    for (int i = 0; i < 200; ++i)
        EXPECT_EQ(signUp(i % 2 ? "victim@example.test" : "VICTIM@example.test"), 0);
    EXPECT_EQ(Mails(m_Dir / "outbox"), before + 1) << "one confirmation per address";
    m_Now += 25LL * 3600 * 1000;
    EXPECT_EQ(signUp("victim@example.test"), 0);
    EXPECT_EQ(Mails(m_Dir / "outbox"), before + 1) << "not even a day later";

    std::vector<int> codes;
    for (int i = 0; i < 10; ++i)
        codes.push_back(signUp("victim" + std::to_string(i) + "@example.test"));
    // Of ten new addresses seven are refused with 5 and three get a mail each, which with the
    // first confirmation makes four.
    EXPECT_EQ(std::count(codes.begin(), codes.end(), 5), 7) << "a few addresses per account a day";
    EXPECT_EQ(Mails(m_Dir / "outbox"), before + 4);
}

}
}
