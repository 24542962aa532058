/*
 * Checks the two decoders behind packed level data: base64 text to bytes, and zlib or gzip streams
 * to bytes under a size limit. The base64 cases come from a table that names its own tests. The
 * inflate tests make their input with zlib's compressor and run once for either format, so a round
 * trip, an overrun and broken data are tried on both.
 */
#include "spaces/Base64.h"
#include "spaces/Inflate.h"

#include <cctype>
#include <gtest/gtest.h>
#include <zlib.h>

namespace
{
// A base64 text as a test name: letters and digits kept, every other character spelled out.
std::string SpelledOut(const std::string& text)
{
  // A test name must not be empty and must be unique in its suite. Spelling out the other
  // characters keeps "TWE" and "TWE=" apart, as TWE and TWEPad.
  std::string name = text.empty() ? "Empty" : "";
  for (const char c : text)
  {
    // The cast matters because isalnum is undefined for negative values, which a plain char may
    // hold.
    if (std::isalnum(static_cast<unsigned char>(c)))
      name += c;
    else if (c == '=')
      name += "Pad";
    else if (c == '+')
      name += "Plus";
    else if (c == '/')
      name += "Slash";
    else if (std::isspace(static_cast<unsigned char>(c)))
      name += "Space";
    else
      name += "Other";
  }
  return name;
}

std::vector<unsigned char> Bytes(const std::string& text)
{
  return std::vector<unsigned char>(text.begin(), text.end());
}

// zlib's own compressor, with a zlib (15) or gzip (31) header.
std::vector<unsigned char> Compress(const std::vector<unsigned char>& input, int windowBits)
{
  z_stream stream{};
  EXPECT_EQ(deflateInit2(&stream, Z_BEST_COMPRESSION, Z_DEFLATED, windowBits, 8, Z_DEFAULT_STRATEGY), Z_OK);
  // deflateBound gives the worst-case size, so the single deflate call below can finish the stream
  // and return Z_STREAM_END.
  std::vector<unsigned char> output(deflateBound(&stream, static_cast<uLong>(input.size())) + 32);
  stream.next_in = const_cast<Bytef*>(input.data());
  stream.avail_in = static_cast<uInt>(input.size());
  stream.next_out = output.data();
  stream.avail_out = static_cast<uInt>(output.size());
  EXPECT_EQ(deflate(&stream, Z_FINISH), Z_STREAM_END);
  // avail_out is what was left unused, so the difference is the real compressed length.
  output.resize(output.size() - stream.avail_out);
  deflateEnd(&stream);
  return output;
}
}

struct Base64Case
{
  const char* text;
  bool valid;
  // Read as a C string, so the expected bytes cannot contain a zero. It is ignored when `valid` is
  // false.
  const char* decoded;
};

class Base64Test : public testing::TestWithParam<Base64Case>
{
};

TEST_P(Base64Test, DecodesOrRefuses)
{
  std::vector<unsigned char> bytes;
  EXPECT_EQ(DecodeBase64(GetParam().text, bytes), GetParam().valid);
  if (GetParam().valid)
  {
    EXPECT_EQ(bytes, Bytes(GetParam().decoded));
  }
}

// Missing padding and white space are accepted, but a lone "T" is refused because its 6 bits do
// not fill a byte. "+/+/" is 62, 63, 62, 63, whose 24 bits regroup to fb ff bf.
INSTANTIATE_TEST_SUITE_P(Texts, Base64Test,
                         testing::Values(Base64Case{"", true, ""}, Base64Case{"TWFu", true, "Man"},
                                         Base64Case{"TWE=", true, "Ma"}, Base64Case{"TQ==", true, "M"},
                                         Base64Case{"TWE", true, "Ma"}, Base64Case{" TW\nFu\t", true, "Man"},
                                         Base64Case{"+/+/", true, "\xfb\xff\xbf"},
                                         Base64Case{"TWF*", false, ""}, Base64Case{"T", false, ""},
                                         Base64Case{"TQ=x", false, ""}, Base64Case{"TQ===", false, ""},
                                         Base64Case{"TWE==", false, ""}),
  [](const testing::TestParamInfo<Base64Case>& info) { return SpelledOut(info.param.text); });

class InflateTest : public testing::TestWithParam<Compression>
{
protected:
  int WindowBits() const { return GetParam() == Compression::Gzip ? 31 : 15; }
};

TEST_P(InflateTest, RoundTripsExactlyTheLimit)
{
  std::vector<unsigned char> input;
  // The values run through 0 to 250 before they repeat, so lost or shifted bytes would show in the
  // comparison.
  for (int i = 0; i < 4000; ++i)
    input.push_back(static_cast<unsigned char>(i * 7 % 251));
  std::vector<unsigned char> output;
  std::string fault;
  ASSERT_TRUE(Inflate(Compress(input, WindowBits()), GetParam(), input.size(), output, fault)) << fault;
  EXPECT_EQ(output, input);
}

TEST_P(InflateTest, RefusesMoreThanTheLimit)
{
  const std::vector<unsigned char> input(1000, 9);
  std::vector<unsigned char> output;
  std::string fault;
  EXPECT_FALSE(Inflate(Compress(input, WindowBits()), GetParam(), 999, output, fault));
  EXPECT_EQ(fault, "the compressed data holds more than the 999 bytes expected");
  // On refusal the output may hold at most one byte beyond the limit of 999, so the limit also
  // bounds the memory that oversized data can claim.
  EXPECT_LE(output.size(), 1000u);
}

TEST_P(InflateTest, ReportsTruncatedAndDamagedStreams)
{
  const std::vector<unsigned char> input(400, 3);
  std::vector<unsigned char> compressed = Compress(input, WindowBits());
  std::vector<unsigned char> output;
  std::string fault;

  std::vector<unsigned char> truncated(compressed.begin(), compressed.begin() + compressed.size() / 2);
  EXPECT_FALSE(Inflate(truncated, GetParam(), input.size(), output, fault));
  EXPECT_EQ(fault, "the compressed data is incomplete");

  std::vector<unsigned char> damaged = compressed;
  // Flipping the first byte breaks the header of either format, so the fault is damage and not a
  // stream that ends early.
  damaged[0] ^= 0xFF;
  EXPECT_FALSE(Inflate(damaged, GetParam(), input.size(), output, fault));
  EXPECT_EQ(fault, "the compressed data is damaged");

  EXPECT_FALSE(Inflate({}, GetParam(), input.size(), output, fault));
}

TEST(InflateFormatTest, ZlibDataIsNotTakenForGzip)
{
  const std::vector<unsigned char> input(64, 1);
  std::vector<unsigned char> output;
  std::string fault;
  // The caller names the format and it is not detected from the data, so a sound stream of the
  // other kind is refused in both directions.
  EXPECT_FALSE(Inflate(Compress(input, 15), Compression::Gzip, input.size(), output, fault));
  EXPECT_FALSE(Inflate(Compress(input, 31), Compression::Zlib, input.size(), output, fault));
}

INSTANTIATE_TEST_SUITE_P(Compressions, InflateTest, testing::Values(Compression::Zlib, Compression::Gzip),
  [](const testing::TestParamInfo<Compression>& info) { return info.param == Compression::Gzip ? "Gzip" : "Zlib"; });
