// Whether a PNG file shows as decoded, over files the input puts together
// chunk by chunk (kinds plain and not, true or false lengths and CRCs, bytes
// after the end) or gives whole. The oracle walks the file with nothing of
// the check: the chunks split by the test reader, CRCs computed bit by bit,
// and the rule written out once more: the header first and of the size, then
// only pixel and word chunks, every CRC true, an empty end that ends the file.
#include <cstdint>
#include <string>
#include <vector>

#include "FuzzInput.h"
#include "FuzzSupport.h"
#include "support/PngFile.h"
#include "zarto/io/zrt/png/PlainPng.h"

namespace {

namespace fz = zarto::fuzz;
using Bytes = std::vector<uint8_t>;

const char* const kKinds[] = {"IHDR", "IDAT", "IEND", "PLTE", "tRNS", "tEXt", "zTXt", "iTXt",
                              "tIME", "pHYs", "gAMA", "sRGB", "iCCP", "acTL", "eXIf", "IHDr"};

void put32(Bytes& out, uint32_t v) {
    for (int s : {24, 16, 8, 0}) out.push_back(static_cast<uint8_t>(v >> s));
}

uint32_t be32(const Bytes& d, size_t at) {
    return uint32_t{d[at]} << 24 | uint32_t{d[at + 1]} << 16 | uint32_t{d[at + 2]} << 8 | d[at + 3];
}

bool oracle(const Bytes& file, int32_t w, int32_t h) {
    const auto chunks = zarto::test::parsePngChunks(file);
    if (!chunks || chunks->size() < 2 || w < 1 || h < 1) return false;
    const auto& first = chunks->front();
    if (first.type != "IHDR" || first.data.size() != 13 || be32(first.data, 0) != static_cast<uint32_t>(w) ||
        be32(first.data, 4) != static_cast<uint32_t>(h))
        return false;
    if (chunks->back().type != "IEND" || !chunks->back().data.empty()) return false;
    for (size_t i = 0; i < chunks->size(); ++i) {
        const auto& c = (*chunks)[i];
        if (zarto::test::chunkCrc(c) != c.crc) return false;
        if ((c.type == "IHDR") != (i == 0) || (c.type == "IEND") != (i + 1 == chunks->size())) return false;
        bool known = false;
        for (int k = 0; k < 10; ++k) known = known || c.type == kKinds[k];
        if (!known) return false;
    }
    return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size > 4096) return 0;
    fz::Input in(data, size);
    const int32_t w = in.byte() % 5;
    const int32_t h = in.byte() % 5;
    Bytes file;
    if (in.byte() & 1) {
        // The rest of the input as it stands.
        while (in.more()) file.push_back(in.byte());
    } else {
        file = {137, 80, 78, 71, 13, 10, 26, 10};
        if (in.byte() == 0xFF) file[3] = 'g';
        while (in.more()) {
            const uint8_t shape = in.byte();
            const std::string kind = kKinds[shape % 16];
            Bytes body;
            if (kind == "IHDR" && (shape & 0x10) == 0) {
                // A header of some size, often the one asked about.
                put32(body, (shape & 0x20) ? static_cast<uint32_t>(w) : in.byte());
                put32(body, (shape & 0x20) ? static_cast<uint32_t>(h) : in.byte());
                body.insert(body.end(), {8, 6, 0, 0, 0});
            } else {
                for (uint8_t n = in.byte() % 16; n > 0; --n) body.push_back(in.byte());
            }
            Bytes covered(kind.begin(), kind.end());
            covered.insert(covered.end(), body.begin(), body.end());
            uint32_t crc = zarto::test::bitwiseCrc32(covered);
            if (shape & 0x40) crc ^= 1u << (in.byte() % 32);
            uint32_t length = static_cast<uint32_t>(body.size());
            if (shape & 0x80) length += in.byte() % 3 == 0 ? 0x80000000u : in.byte() % 4;
            put32(file, length);
            file.insert(file.end(), covered.begin(), covered.end());
            put32(file, crc);
            if ((shape & 0xC0) == 0xC0) file.push_back(in.byte());  // a stray byte
        }
    }
    const bool plain = zarto::io::zrt::png::isPlainPng(file, w, h);
    if (plain != oracle(file, w, h)) fz::fail(plain ? "a file taken as plain that is not" : "a plain file refused");
    return 0;
}
