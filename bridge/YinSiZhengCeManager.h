// The privacy-policy text fetched from the maker's server ("/port/api/protocal?p_type=2", tag
// "http_yinsizhengce") and turned from HTML into plain lines. At most one request is on its way;
// the text lives in memory for the rest of the run.
//
// A reply is used only when it is JSON whose "data" is an object holding the string
// "p_content"; any other reply (failed, not JSON, other shape or types) stores nothing and
// counts as failed, so the next poll asks again.
#pragma once

#include <string>
#include <vector>


namespace engine {
struct HttpResponse;
}

class YinSiZhengCeManager {
public:
    static YinSiZhengCeManager* getInstance();

    // The maker's server ("http://host:port", the promotion's, which sets it); empty: none, and
    // the policy text is not asked for.
    static void setServer(const std::string& url);
    static const std::string& server();

    virtual std::string getYinSiNeiRong() const { return neiRong_; }
    virtual void setYinSiNeiRong(const std::string& text) { neiRong_ = text; }

    // Sends the policy request unless one is on its way.
    void addYinSiHttp();
    void onResponseCallback(const engine::HttpResponse& response);
    bool isRequesting() const { return requesting_; }

    // HTML to text: paragraphs ("</p>") and breaks ("<br/>") become lines, tags go, every
    // entity becomes a space; each line ends in "\n". Stores the result.
    void decodeNeiRong(const std::string& html);
    // Splits at the separator, keeping empty pieces but a trailing empty one; "" gives {""}.
    static std::vector<std::string> decodeNeiRongQie(const std::string& text, const std::string& separator);
    // Erases "<...>" runs, then replaces "&...;" runs by one space.
    static std::string decodeNeiRongQu(const std::string& line);
    // The "data"."p_content" string of a reply body (read without recursion); false when the body
    // holds no such string.
    static bool policyText(const std::string& body, std::string& out);

    static constexpr const char* kPath = "/port/api/protocal?p_type=2";
    static constexpr const char* kTag = "http_yinsizhengce";

private:
    YinSiZhengCeManager() = default;
    bool requesting_ = false;
    std::string neiRong_;
};
