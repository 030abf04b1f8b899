#include "support/ogg_writer.h"

#include <vorbis/vorbisenc.h>

#include <algorithm>
#include <cstring>

namespace testsupport {
namespace {

void append(std::vector<uint8_t>& out, const ogg_page& page) {
    out.insert(out.end(), page.header, page.header + page.header_len);
    out.insert(out.end(), page.body, page.body + page.body_len);
}

}  // namespace

// Encodes interleaved 16-bit samples as Ogg Vorbis at VBR quality 0.1 and returns the page bytes,
// or an empty vector when the encoder rejects the channels or rate. The three header packets are
// flushed onto their own pages before any audio. Audio is fed in pieces of at most 1024 frames,
// and a final zero-frame write marks the end of the stream.
std::vector<uint8_t> oggVorbis(const std::vector<int16_t>& samples, int channels, long rate, int serial) {
    std::vector<uint8_t> out;
    vorbis_info info;
    vorbis_info_init(&info);
    if (vorbis_encode_init_vbr(&info, channels, rate, 0.1f) != 0) {
        vorbis_info_clear(&info);
        return out;
    }
    vorbis_comment comment;
    vorbis_comment_init(&comment);
    vorbis_dsp_state dsp;
    vorbis_analysis_init(&dsp, &info);
    vorbis_block block;
    vorbis_block_init(&dsp, &block);
    ogg_stream_state stream;
    ogg_stream_init(&stream, serial);

    ogg_packet header, commentHeader, codeHeader;
    vorbis_analysis_headerout(&dsp, &comment, &header, &commentHeader, &codeHeader);
    ogg_stream_packetin(&stream, &header);
    ogg_stream_packetin(&stream, &commentHeader);
    ogg_stream_packetin(&stream, &codeHeader);
    ogg_page page;
    while (ogg_stream_flush(&stream, &page) != 0) append(out, page);

    // A trailing partial frame, one whose channels are not all present, is dropped.
    const std::size_t frames = samples.size() / static_cast<std::size_t>(channels);
    constexpr std::size_t kPiece = 1024;
    for (std::size_t at = 0;; at += kPiece) {
        // With 2500 frames, the counts are 1024, 1024, 452 and then 0. The zero-frame pass ends
        // the stream, drains the last blocks and then breaks.
        const std::size_t count = std::min(kPiece, frames - std::min(frames, at));
        if (count > 0) {
            float** buffer = vorbis_analysis_buffer(&dsp, static_cast<int>(count));
            const int16_t* frame = samples.data() + at * static_cast<std::size_t>(channels);
            for (std::size_t i = 0; i < count; ++i, frame += channels)
                for (int c = 0; c < channels; ++c) buffer[c][i] = frame[c] / 32768.0f;
        }
        vorbis_analysis_wrote(&dsp, static_cast<int>(count));  // 0: the end
        while (vorbis_analysis_blockout(&dsp, &block) == 1) {
            vorbis_analysis(&block, nullptr);
            vorbis_bitrate_addblock(&block);
            ogg_packet packet;
            while (vorbis_bitrate_flushpacket(&dsp, &packet) != 0) {
                ogg_stream_packetin(&stream, &packet);
                while (ogg_stream_pageout(&stream, &page) != 0) append(out, page);
            }
        }
        if (count == 0) break;
    }
    while (ogg_stream_flush(&stream, &page) != 0) append(out, page);

    ogg_stream_clear(&stream);
    vorbis_block_clear(&block);
    vorbis_dsp_clear(&dsp);
    vorbis_comment_clear(&comment);
    vorbis_info_clear(&info);
    return out;
}

// Walks the Ogg pages to find where the last one starts, writes the granule position into its
// header bytes 6 to 13 in little-endian order, and recomputes that page's checksum, which covers
// the changed bytes.
void setLastGranule(std::vector<uint8_t>& ogg, int64_t granule) {
    // Pages are a 27-byte header, a table of segment sizes and the body.
    std::size_t last = ogg.size(), at = 0;
    while (at + 27 <= ogg.size() && std::memcmp(ogg.data() + at, "OggS", 4) == 0) {
        const std::size_t segments = ogg[at + 26];
        std::size_t body = 0;
        // The bound check keeps a truncated segment table from reading past the buffer. The next
        // test then rejects the page because its computed end overruns the data.
        for (std::size_t i = 0; i < segments && at + 27 + i < ogg.size(); ++i) body += ogg[at + 27 + i];
        last = at;
        at += 27 + segments + body;
    }
    // The data is left unchanged when it does not start with a page, or when the last page runs
    // past its end.
    if (last == ogg.size() || at > ogg.size()) return;
    for (int i = 0; i < 8; ++i) ogg[last + 6 + i] = static_cast<uint8_t>(static_cast<uint64_t>(granule) >> (8 * i));
    ogg_page page;
    page.header = ogg.data() + last;
    page.header_len = static_cast<long>(27 + ogg[last + 26]);
    page.body = ogg.data() + last + page.header_len;
    page.body_len = static_cast<long>(ogg.size() - last) - page.header_len;
    ogg_page_checksum_set(&page);
}

}  // namespace testsupport
