/*
 * Encodes stereo float samples as a Vorbis stream in Ogg pages, all within one call. Samples enter
 * the analysis state in chunks and come out as blocks, then packets, then pages, which are
 * appended to a side file. The three header packets have to precede any audio, and the
 * end-of-stream mark is what stops the main loop. The target path changes only in the closing
 * rename.
 */
#include "OggWrite.h"

#include <vorbis/vorbisenc.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <stdexcept>

namespace measure {

void writeOgg(const Stereo& pcm, int rate, long loopStart, long loopLength, const std::string& title, const std::string& path,
    uint32_t serial)
{
    vorbis_info vi;
    vorbis_info_init(&vi);
    if (vorbis_encode_init_vbr(&vi, 2, rate, 0.6f)) throw std::runtime_error("vorbis encoder setup failed");
    vorbis_comment vc;
    vorbis_comment_init(&vc);
    vorbis_comment_add_tag(&vc, "TITLE", title.c_str());
    if (loopLength > 0) {
        vorbis_comment_add_tag(&vc, "LOOPSTART", std::to_string(loopStart).c_str());
        vorbis_comment_add_tag(&vc, "LOOPLENGTH", std::to_string(loopLength).c_str());
    }
    vorbis_dsp_state vd;
    vorbis_block vb;
    vorbis_analysis_init(&vd, &vi);
    vorbis_block_init(&vd, &vb);
    ogg_stream_state os;
    ogg_stream_init(&os, int(serial));
    std::filesystem::path p(path);
    if (p.has_parent_path()) std::filesystem::create_directories(p.parent_path());
    // Sits in the same directory as the target, so the rename at the end stays within one file
    // system.
    std::string tmp = path + ".part";
    FILE* f = std::fopen(tmp.c_str(), "wb");
    if (!f) throw std::runtime_error("cannot write " + path);
    ogg_packet hdr, hdrComm, hdrCode;
    vorbis_analysis_headerout(&vd, &vc, &hdr, &hdrComm, &hdrCode);
    ogg_stream_packetin(&os, &hdr);
    ogg_stream_packetin(&os, &hdrComm);
    ogg_stream_packetin(&os, &hdrCode);
    ogg_page og;
    // Flush, unlike pageout, forces out part-filled pages. Vorbis needs the first audio packet to
    // begin on a fresh page after the headers.
    while (ogg_stream_flush(&os, &og)) {
        std::fwrite(og.header, 1, size_t(og.header_len), f);
        std::fwrite(og.body, 1, size_t(og.body_len), f);
    }
    const long chunk = 4096, start = 0, length = long(pcm.size());
    bool eos = false;
    for (long i = 0; !eos;) {
        // For 10000 samples n is 4096, 4096, 1808 and then 0, and that last pass signals the end
        // of input.
        long n = std::min(chunk, length - i);
        if (n > 0) {
            float** buf = vorbis_analysis_buffer(&vd, int(n));
            std::memcpy(buf[0], pcm.l.data() + start + i, size_t(n) * sizeof(float));
            std::memcpy(buf[1], pcm.r.data() + start + i, size_t(n) * sizeof(float));
            vorbis_analysis_wrote(&vd, int(n));
            i += n;
        } else {
            // Zero samples tells the encoder the input is over, so it drains what it holds and
            // marks the last packet as end of stream.
            vorbis_analysis_wrote(&vd, 0);
        }
        while (vorbis_analysis_blockout(&vd, &vb) == 1) {
            vorbis_analysis(&vb, nullptr);
            vorbis_bitrate_addblock(&vb);
            ogg_packet op;
            while (vorbis_bitrate_flushpacket(&vd, &op)) {
                ogg_stream_packetin(&os, &op);
                while (ogg_stream_pageout(&os, &og)) {
                    std::fwrite(og.header, 1, size_t(og.header_len), f);
                    std::fwrite(og.body, 1, size_t(og.body_len), f);
                    if (ogg_page_eos(&og)) eos = true;
                }
            }
        }
        if (n <= 0 && !eos) {
            while (ogg_stream_flush(&os, &og)) {
                std::fwrite(og.header, 1, size_t(og.header_len), f);
                std::fwrite(og.body, 1, size_t(og.body_len), f);
                if (ogg_page_eos(&og)) eos = true;
            }
            // Set even if no page carried the mark; otherwise the loop would signal the end again.
            eos = true;
        }
    }
    ogg_stream_clear(&os);
    // The block and the analysis state refer to the structures set up before them, so they are
    // cleared in reverse order.
    vorbis_block_clear(&vb);
    vorbis_dsp_clear(&vd);
    vorbis_comment_clear(&vc);
    vorbis_info_clear(&vi);
    // Closing writes out buffered data, so a failure here must stop the rename.
    if (std::fclose(f) != 0) throw std::runtime_error("cannot write " + path);
    std::filesystem::rename(tmp, path);
}

} // namespace measure
