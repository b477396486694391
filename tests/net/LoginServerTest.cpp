/*
 * Drives the login, statistics and purchase code against a local HTTP server and an Activity that
 * records the calls made to it. The server's handler and the test share one reply and a list of
 * posts under a mutex; NextPost reads that list in order of arrival. In a purchase, Pay makes the
 * request, Receive plays the platform's answers, and the order and charge posts happen in between,
 * so a test waits for a post, a log entry or a longer trace before it goes on. Start has to come
 * before the calls that need an activity.
 */
#include <mutex>

#include "core/NotifyObserver.h"
#include "core/SeverData.h"
#include "core/json/Jn.h"
#include "devserver/DevServers.h"
#include "net/login/LoginAES.h"
#include "net/login/UserStatisticMgr.h"
#include "net/sdk/AbroadSdkHelper.h"
#include "net/sdk/SDKHelper.h"
#include "net/sdk/StandInActivity.h"
#include "platform/device/Device.h"
#include "platform/device/Package.h"
#include "platform/scene/Scene.h"
#include "support/EngineTest.h"

namespace Zarn::Testing {
namespace {

using testing::Not;

// Sixteen ASCII characters, the length that the cipher accepts; the cipher test below shows a
// shorter key being refused.
constexpr const char* kKey = "5f0a9e3c71d8b6e2";

/// A login server that answers every request with `reply`, and keeps what it was sent.
class LoginServerTest : public EngineTest {
protected:
    void SetUp() override {
        Package::settings.cipherKey = kKey;
        SeverData::NetBaseUrl = m_server.url();
    }

    /// None makes the transfer fail.
    void SetReply(std::optional<std::string> reply) {
        // The reply stays in force for later requests until it is set again. The lock is needed
        // because Answer reads it when the server calls.
        const std::lock_guard lock(m_mutex);
        m_reply = std::move(reply);
    }
    /// Waits for the next post, which must go to `path`, and gives its plain text.
    std::string NextPost(const std::string& path) {
        std::optional<DevServer::HttpRequest> post;
        // The lock is taken inside the condition and not around the wait, so that Answer can add a
        // post between two looks. m_read moves past each post it hands out, so a post is seen
        // once, and one that nobody expected turns up in the next call.
        const bool arrived = engine.RunUntil([&] {
            const std::lock_guard lock(m_mutex);
            // A copy, because a later push_back may move the elements of the vector.
            if (m_read < m_posts.size()) post = m_posts[m_read++];
            return post.has_value();
        });
        // Without a post there is no body to decrypt, so the test ends here by an exception.
        if (!arrived) throw Error("Nothing was posted to " + path);
        EXPECT_EQ(post->method + " " + post->path + " " + post->contentType, "POST " + path + " application/json");
        return LoginAES::Decrypt(post->body);
    }
    /// Steps until an entry of that kind contains `part`, and gives the entries of that kind up to there.
    std::string AwaitLog(LogKind kind, const std::string& part) {
        // Take hands an entry out once, so the entries are gathered over the steps and the search
        // runs over the whole of them.
        std::string entries;
        EXPECT_TRUE(engine.RunUntil([&] {
            for (const std::string& entry : log.Take(kind)) entries += entry + "\n";
            return entries.find(part) != entries.npos;
        })) << part;
        return entries;
    }

private:
    std::optional<std::string> Answer(const DevServer::HttpRequest& request) {
        const std::lock_guard lock(m_mutex);
        // Stored before the reply goes out, so a test that sees the effect of a reply can already
        // read the post that caused it.
        m_posts.push_back(request);
        return m_reply;
    }

    std::mutex m_mutex;
    // An empty JSON object, so that a test that sets no reply still gets one that can be parsed.
    std::optional<std::string> m_reply = "{}";
    std::vector<DevServer::HttpRequest> m_posts;
    std::size_t m_read = 0;
    // Declared last on purpose: members are destroyed in reverse order, so the mutex, the reply
    // and the posts exist before the server can call Answer and outlive it.
    DevServer::HttpServer m_server{0, {}, {this, &LoginServerTest::Answer}, {}};
};

TEST_F(LoginServerTest, TheCipherMatchesTheOpensslCommandAndRefusesBadTextAndKeys) {
    // printf %s TEXT | openssl enc -aes-128-cbc -K HEX_OF_KEY -iv HEX_OF_KEY -base64
    const std::pair<const char*, const char*> vectors[] = {
        {"", "Y/QRQDp33elsRea9ej5sHA=="},
        {"0123456789abcdef", "w9dsr35kVQBTMs9Nq1LDcgxEwoVtP3X0vuThdBH23do="},
        {R"({"name":"英雄"})", "g7GOTz2KRQiqhKv/uM9my1uFGsYq+J5nKAmsuvEiEuY="}};
    // Padding is always added: the empty text becomes one block of 16 bytes, and the 16 characters
    // of the second text become two, which is 44 characters of Base64.
    for (const auto& [plain, cipher] : vectors) {
        EXPECT_EQ(LoginAES::AESEncrypt(plain), cipher);
        EXPECT_EQ(LoginAES::Decrypt(cipher), plain);
    }
    // Covers empty input, characters outside the alphabet, a bad length, misplaced padding and a
    // text of three bytes, which is no whole block. The last entry is the first block of the
    // second vector alone: it decrypts, but ends in the letter f and not in valid padding.
    for (const char* bad : {"", "!!!!", "AAA", "====", "A=AA", "AAAA", "w9dsr35kVQBTMs9Nq1LDcg=="})
        EXPECT_THROW(LoginAES::Decrypt(bad), FormatError) << bad;
    Package::settings.cipherKey = "short";
    EXPECT_THAT([] { LoginAES::AESEncrypt("x"); }, Raises<Error>("not 16 ASCII characters"));
}

TEST_F(LoginServerTest, StatisticsPostTheDeviceAndPairALoadingsEndWithItsLatestStart) {
    Device::facts = {.uniqueIdentifier = "id",
                     .model = "m",
                     .name = "n",
                     .type = DeviceType::Handheld,
                     .operatingSystem = "os",
                     .memoryMegabytes = 4,
                     .processorType = "p",
                     .processorCount = 8,
                     .graphicsName = "g",
                     .graphicsMegabytes = 2};
    Package::settings.version = "1.2";
    UserStatisticMgr& statistics = UserStatisticMgr::Inst();
    // An end without a start must post nothing; the first post read below has to be the one for
    // /appStartUp.
    statistics.LoadingEnd(1);
    statistics.Init();
    EXPECT_EQ(NextPost("/appStartUp"),
              R"({"devId":"id","devModel":"m","devName":"n","devType":1,"cv":"1.2","sys":"os",)"
              R"("sysSize":4,"proType":"p","proCount":8,"graphicsName":"g","graphicsTypeint":11,"graphicsSize":2})");

    std::vector<std::string> salts;
    for (int start = 0; start < 2; ++start) {
        statistics.LoadingBegin(1);
        // Each start carries a salt of its own, by which its end is recognised.
        salts.push_back(Jn::ToString(Json::Parse(NextPost("/loadingStart")), "salt"));
        engine.Advance(0.25);
    }
    EXPECT_NE(salts[0], salts[1]);
    SetReply(std::nullopt);
    statistics.LoadingEnd(1);
    // The second salt and 250 ms belong together: a quarter second has passed since the second
    // start, and twice that since the first.
    EXPECT_EQ(NextPost("/loadingEnd"), R"({"devId":"id","salt":")" + salts[1] + R"(","loadType":1,"loadTime":250})");
    AwaitLog(LogKind::Error, "网络异常 : ");

    // Without a key the encryption throws; the failure must end as one log entry and not leave
    // AppStartBegin.
    Package::settings.cipherKey = "";
    statistics.AppStartBegin();
    EXPECT_EQ(log.TakeErrors("请求失败 : InvalidOperationError: The text-cipher key is missing"), 1);
}

// Writes each call as its method and argument into a list that the fixture owns, with a dash for a
// missing argument, as in "SdkStopGame -". It answers with an empty string, which ExcFunction
// returns as a value, unlike std::nullopt.
class RecordingActivity : public Activity {
public:
    explicit RecordingActivity(std::vector<std::string>& calls) : m_calls(calls) {}

private:
    std::string OnCall(const std::string&, const std::string& method,
                       const std::optional<std::string>& argument) override {
        m_calls.push_back(method + " " + argument.value_or("-"));
        return "";
    }

    std::vector<std::string>& m_calls;
};

class SdkTest : public LoginServerTest {
protected:
    // The activity goes in first, because the first scene makes the helper call SdkInit on it. The
    // second scene shows that this happens once: the traces hold a single SdkInit.
    void Start(std::unique_ptr<Activity> activity) {
        Activity::Install(std::move(activity));
        AbroadSdkHelper::InstallAtFirstScene();
        Scene::Replace("First", {});
        Scene::Replace("Second", {});
    }
    void StartRecording() { Start(std::make_unique<RecordingActivity>(trace)); }
    void Receive(const std::string& message, const std::string& text) {
        Activity::SendMessage("AbroadSdkBridge", message, text);
        // A frame of no length, so that the message is handled before Receive returns and the
        // clock stays where it was.
        engine.Frame(0);
    }
    void Pay(int product = 12) {
        // The helper turns product 12 into "g_cargo_12" and roleId into rid before the activity
        // sees them.
        sdk.Pay2(
            Json::Object({{"roleId", 77}, {"productId", product}}).Dump(), [this] { trace.push_back("paid"); },
            Note("error"));
    }
    TextCallback Note(const std::string& what) {
        // The text is captured by value, since the callback runs after Note has returned.
        return [=, this](const std::string& text) { trace.push_back(what + " " + text); };
    }
    static std::string Accepted(const std::string& data) {
        return Json::Object({{"code", 0}, {"data", LoginAES::AESEncrypt(data)}}).Dump();
    }
    void AwaitTrace(std::size_t count) {
        // The assertion leaves only this helper when it fails, so the caller still runs on to its
        // own comparison.
        ASSERT_TRUE(engine.RunUntil([&] { return trace.size() >= count; }));
    }

    SDKHelper& sdk = SDKHelper::Inst();
    std::vector<std::string> trace;
};

TEST_F(SdkTest, TheFacadeForwardsOnceTheFirstSceneHasRegisteredTheChannel) {
    // Before any scene there is no channel: CheckPay throws, Logout passes quietly and ExcFunction
    // has no value.
    EXPECT_THROW(sdk.CheckPay(), NullReferenceError);
    sdk.Logout();
    EXPECT_EQ(sdk.ExcFunction("x"), std::nullopt);

    StartRecording();
    EXPECT_EQ(sdk.channelCode(), 3);
    sdk.Login("who", Note("in"), [&] { trace.push_back("cancelled"); }, Note("refused"));
    // One outcome does not unregister the others, so the error and the success still arrive after
    // the cancel.
    for (const char* message : {"ReciveLoginCancel", "ReciveLoginError", "ReciveLoginSuccess"})
        Receive(message, "text");
    sdk.Logout();
    sdk.LogOff();
    sdk.StopGame();
    EXPECT_EQ(sdk.ExcFunction("other"), "");
    EXPECT_THAT(trace, ElementsAre("SdkInit {}", "SdkLogin who", "cancelled", "refused text", "in text", "SdkLogout {}",
                                   "SdkLogOff {}", "SdkStopGame -", "SdkExcFunction other"));
}

TEST_F(SdkTest, PricesAreAnsweredFromTheItemDetails) {
    StartRecording();
    NotifyObserver::Inst().registerObserver("Pay_Global_Item_Details_List",
                                            [&](const Values&) { trace.push_back("details"); });
    // Before the details arrive the price has no value, and the question is not passed to the
    // activity: the trace shows no SdkExcFunction.
    EXPECT_EQ(sdk.ExcFunction("get_g_cargo_12"), std::nullopt);
    // Details without items are logged and change nothing; the state stays empty and the observer
    // is not told.
    Receive("ReciveCheckItemDetails", R"({"code": 3})");
    EXPECT_EQ(log.TakeErrors("items"), 1);
    EXPECT_EQ(sdk.ExcFunction("check_pay_item_state"), "");

    Receive("ReciveCheckItemDetails", R"({"items": [{"productId": "g_cargo_12", "productPrice": "0.99"}]})");
    EXPECT_EQ(sdk.ExcFunction("get_g_cargo_12"), "0.99");
    EXPECT_EQ(sdk.ExcFunction("check_pay_item_state"), "Done");
    EXPECT_THAT(trace, ElementsAre("SdkInit {}", "details"));
}

TEST_F(SdkTest, APurchaseGoesThroughOrderAndChargeWithoutLoggingItsToken) {
    StartRecording();
    Pay();
    // Its messages are in another encoding, which JSON refuses: they must not cost the purchase.
    const std::string foreign = "\xb3\xc9\xb9\xa6";
    // Pieced together as text, because the foreign bytes must stand both in the outer reply and
    // inside the encrypted data.
    SetReply(R"({"code": 0, "msg": ")" + foreign + R"(", "data": ")" +
             LoginAES::AESEncrypt(R"({"orderId": "A1", "msg": ")" + foreign + R"(", "purchaseToken": "secret"})") +
             R"("})");
    Receive("ReciveCheckPay", R"({"productId": "g_cargo_12"})");
    EXPECT_EQ(NextPost("/google/order"), R"({"productId": "g_cargo_12"})");
    AwaitTrace(3);
    // A cut message that holds the token. It must add no call to the trace, and the one exception
    // it logs must not quote it.
    Receive("RecivePaySuccess", R"({"purchaseToken": "secret)");
    Receive("RecivePaySuccess", R"({"purchaseToken": "secret"})");
    EXPECT_EQ(NextPost("/google/charge"), R"({"purchaseToken": "secret"})");
    AwaitTrace(4);
    Receive("RecivePayConsumeSuccess", "secret");

    EXPECT_THAT(trace, ElementsAre("SdkInit {}", R"(SdkCheckPay {"rid":77,"productId":"g_cargo_12","configId":12})",
                                   R"(SdkPay {"orderId":"A1","productId":"g_cargo_12"})", "SdkPayCus secret", "paid"));
    EXPECT_THAT(log.Take(LogKind::Exception), ElementsAre(Not(HasSubstr("secret"))));
    EXPECT_THAT(log.Take(LogKind::Log), testing::Each(Not(HasSubstr("secret"))));
}

TEST_F(SdkTest, NoBadReplyReachesTheActivity) {
    StartRecording();
    Pay();
    const std::string failed = "error 订单号获取失败！";
    // Each reply is used for an order and then for a charge. A refusal by code without a message
    // gives an empty error text; a reply that cannot be used gives the order its own text, while
    // the charge reports an empty one in each case.
    const std::pair<std::string, std::string> cases[] = {
        {R"({"code": 7})", "error "},
        {"<html>", failed},
        {"{}", failed},
        {R"({"code": null})", failed},
        {R"({"code": 0, "data": "AAAA"})", failed},
        {Accepted("text"), failed},
        {Accepted(R"({"orderId": "", "purchaseToken": null})"), failed}};
    for (const auto& [reply, orderOutcome] : cases) {
        SCOPED_TRACE(reply);
        trace.clear();
        SetReply(reply);
        Receive("ReciveCheckPay", "{}");
        AwaitTrace(1);
        Receive("RecivePaySuccess", "{}");
        AwaitTrace(2);
        EXPECT_THAT(trace, ElementsAre(orderOutcome, "error "));
        EXPECT_EQ(log.Take(LogKind::Error).size(), 2u);
    }

    trace.clear();
    SetReply(std::nullopt);
    Receive("RecivePaySuccess", "{}");
    // A charge that gets no reply is only logged. It is awaited before the order is sent, so the
    // trace below, which holds just the order's failure, shows that the charge reported nothing.
    AwaitLog(LogKind::Log, "charge - error :");
    Receive("ReciveCheckPay", "{}");
    AwaitTrace(1);
    EXPECT_THAT(trace, ElementsAre(failed));
}

TEST_F(SdkTest, TheStandInStoreSellsAgainstTheLocalServers) {
    const DevServer::DevServers servers({.cipherKey = kKey});
    SeverData::NetBaseUrl = servers.loginUrl();
    Start(std::make_unique<StandInActivity>());
    Pay(999);
    AwaitTrace(1);
    Pay();
    AwaitTrace(2);
    EXPECT_THAT(trace, ElementsAre("error The store has no such product.", "paid"));
    EXPECT_EQ(sdk.ExcFunction("get_g_cargo_12"), "$11.99");
    // The second set asks for a port that the first one already listens on, so its constructor has
    // to throw.
    EXPECT_THAT([&] { DevServer::DevServers({.cipherKey = kKey, .loginPort = servers.gamePort()}); },
                Raises<IoError>("taken"));
}

}  // namespace
}  // namespace Zarn::Testing
