#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "src/bugreport/client_log.h"

namespace zettrapad {
namespace {

// Shapes a secret took in logs that the masking once let through.
TEST(ClientLogMaskGapsTest, EscapedNamesUrlUsersLooseSeparatorsAndKeyBytesAreMasked) {
  const std::vector<std::string> secrets = {"9f8e7d6c5b4a39281706f5e4d3c2b1a0"};
  struct Case {
    const char* in;
    const char* out;
  };
  const Case cases[] = {
      // Upper-case letters of a name as JSON escapes.
      {"{\"pass\\u0057ord\":\"hunter2\"}", "{\"pass\\u0057ord\":\"***\"}"},
      {"{\"\\u0050assword\":\"hunter2\"}", "{\"\\u0050assword\":\"***\"}"},
      {"{\"to\\u004Ben\":\"t-1\",\"n\":2}", "{\"to\\u004Ben\":\"***\",\"n\":2}"},
      // A URL's user part.
      {"GET https://bob:hunter2@host/a?b=1 ok", "GET https://bob:***@host/a?b=1 ok"},
      {"\"url\":\"ftp://bob:p%40ss@h\"", "\"url\":\"ftp://bob:***@h\""},
      {"https://bob@host/ and https://host/a:b@c", "https://bob@host/ and https://host/a:b@c"},
      // Separators that are an arrow, a blank or a tab.
      {"password -> hunter2", "password -> ***"},
      {"password hunter2", "password ***"},
      {"password\thunter2\nnext", "password\t***\nnext"},
      {"bypass hunter2", "bypass hunter2"},
      {"password_login started", "password_login started"},
      // The value below an empty line, or one with a log prefix alone.
      {"password:\n\nhunter2", "password:\n\n***"},
      {"password:\n[2026-12-20 04:00:00] a.cc:2 LV_APP \n[2026-12-20 04:00:00] a.cc:3 LV_APP "
       "hunter2",
       "password:\n[2026-12-20 04:00:00] a.cc:2 LV_APP \n[2026-12-20 04:00:00] a.cc:3 LV_APP ***"},
      // An element's text as CDATA.
      {"<password><![CDATA[hun<ter2]]></password>", "<password><![CDATA[***]]></password>"},
      {"<password>\n <![CDATA[hunter2]]></password>", "<password>\n <![CDATA[***]]></password>"},
      // The database key as the bytes its hex stands for.
      {"bytes 9f:8e:7d:6c:5b:4a:39:28:17:06:f5:e4:d3:c2:b1:a0 end", "bytes *** end"},
      {"bytes 9f 8e 7d 6c 5b 4a 39 28 17 06 f5 e4 d3 c2 b1 a0 end", "bytes *** end"},
      {"bytes 9F8E 7D6C 5B4A 3928 1706 F5E4 D3C2 B1A0", "bytes ***"},
      {"k[] = {0x9f, 0x8e, 0x7d, 0x6c, 0x5b, 0x4a, 0x39, 0x28,\n"
       "        0x17, 0x06, 0xf5, 0xe4, 0xd3, 0xc2, 0xb1, 0xa0};",
       "k[] = {0x***\n***};"},
      {"s \"\\x9f\\x8e\\x7d\\x6c\\x5b\\x4a\\x39\\x28\\x17\\x06\\xf5\\xe4\\xd3\\xc2\\xb1\\xa0\"",
       "s \"\\x***\""},
      // The key split by an encoded line break.
      {"GET /x?d=9f8e7d6c5b4a3928%0A1706f5e4d3c2b1a0&y=1", "GET /x?d=***&y=1"},
      {"d=9f8e7d6c5b4a3928%250D%250A1706f5e4d3c2b1a0 ok", "d=*** ok"},
      {"{\"d\":\"9f8e7d6c5b4a3928\\n1706f5e4d3c2b1a0\"}", "{\"d\":\"***\"}"},
      // Every character of the key percent-encoded, once or twice.
      {"GET /x?d=%39%66%38%65%37%64%36%63%35%62%34%61%33%39%32%38%31%37%30%36%66%35%65%34%64%33%63"
       "%32%62%31%61%30&y=1",
       "GET /x?d=***&y=1"},
      {"d=9f8e%37d6c%2535b4a39281706f5e4d3c2b1a0 ok", "d=*** ok"},
      // The base64 of its 16 bytes, alone or inside a longer text.
      {"k: n459bFtKOSgXBvXk08KxoA== ok", "k: *** ok"},
      {"blob eHmfjn1sW0o5KBcG9eTTwrGg end", "blob *** end"},
      // A blank between its characters.
      {"k 9 f 8 e 7 d 6 c 5 b 4 a 3 9 2 8 1 7 0 6 f 5 e 4 d 3 c 2 b 1 a 0 end", "k *** end"},
      // Hex that is not the key stays.
      {"bytes 9f:8e:7d:6c:5b:4a:39:28 end", "bytes 9f:8e:7d:6c:5b:4a:39:28 end"},
      {"k 9 f 8 e 7 d 6 c end", "k 9 f 8 e 7 d 6 c end"},
      {"a %39%66 b", "a %39%66 b"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(MaskLogSecrets(c.in, secrets), c.out) << c.in;
  }
}

}  // namespace
}  // namespace zettrapad
