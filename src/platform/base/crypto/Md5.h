#pragma once

#include <memory>
#include <string>
#include <string_view>

struct evp_md_ctx_st;

namespace Zarn::Platform {

/// An MD5 digest that is fed piece by piece. It tells files apart; it proves nothing about who made them.
class Md5 {
public:
    Md5();

    void Add(std::string_view bytes);
    /// The digest of everything added, as 32 lowercase hexadecimal digits. Starts a new one.
    std::string Finish();

    static std::string Of(std::string_view bytes);

private:
    void Start();

    std::unique_ptr<evp_md_ctx_st, void (*)(evp_md_ctx_st*)> m_context;
};

}  // namespace Zarn::Platform
