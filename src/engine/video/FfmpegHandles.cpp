/*
 * Frees FFmpeg objects, opens a decoder from a track's description and fills a packet from one
 * sample of the film file. The deleters fetch the function table through Functions(), as a
 * unique_ptr gives them nothing but the pointer, while the other functions are handed it.
 * Unloading the libraries resets that table to null pointers, so a handle outliving them would
 * call through null.
 */
#include "engine/video/FfmpegHandles.h"

#include "engine/video/Mp4File.h"

#include <cstring>
#include <string>

namespace Brakk::Engine::Av {

// FFmpeg nulls the pointer whose address it gets; here that is only the parameter's copy.
void Free::operator()(AVCodecContext* context) const {
    Functions().avcodec_free_context(&context);
}

void Free::operator()(AVPacket* packet) const {
    Functions().av_packet_free(&packet);
}

void Free::operator()(AVFrame* frame) const {
    Functions().av_frame_free(&frame);
}

void Free::operator()(SwrContext* context) const {
    Functions().swr_free(&context);
}

std::string ErrorText(const Api& av, int code) {
    char text[AV_ERROR_MAX_STRING_SIZE] = {};
    av.av_strerror(code, text, sizeof text);
    return text;
}

CodecHandle OpenDecoder(const Api& av, const Mp4Track& track, int threads, std::string& error) {
    // A track that is neither H264 nor Mpeg4Video is opened as AAC.
    AVCodecID id = AV_CODEC_ID_AAC;
    if (track.codec == Mp4Codec::H264) id = AV_CODEC_ID_H264;
    if (track.codec == Mp4Codec::Mpeg4Video) id = AV_CODEC_ID_MPEG4;
    const AVCodec* codec = av.avcodec_find_decoder(id);
    if (!codec) {
        error = "this FFmpeg has no decoder for it";
        return nullptr;
    }
    // Owned from here on, so each early return below also frees the context and any configuration
    // attached to it.
    CodecHandle decoder(av.avcodec_alloc_context3(codec));
    if (!decoder) {
        error = "out of memory";
        return nullptr;
    }
    if (!track.config.empty()) {
        // The decoder reads past the end in words, and frees the configuration with itself.
        auto* config =
            static_cast<std::uint8_t*>(av.av_mallocz(track.config.size() + AV_INPUT_BUFFER_PADDING_SIZE));
        if (!config) {
            error = "out of memory";
            return nullptr;
        }
        std::memcpy(config, track.config.data(), track.config.size());
        decoder->extradata = config;
        // The size leaves out the zeroed padding.
        decoder->extradata_size = static_cast<int>(track.config.size());
    }
    if (track.kind == Mp4Kind::Pictures) {
        decoder->width = track.width;
        decoder->height = track.height;
    } else {
        decoder->sample_rate = track.sampleRate;
        if (track.channels > 0) av.av_channel_layout_default(&decoder->ch_layout, track.channels);
    }
    decoder->thread_count = threads;
    int result = av.avcodec_open2(decoder.get(), codec, nullptr);
    if (result < 0) {
        error = ErrorText(av, result);
        return nullptr;
    }
    return decoder;
}

bool ReadPacket(const Api& av, const Mp4File& file, const Mp4Sample& sample, AVPacket& packet,
                std::string& error) {
    // The packet must come in blank: av_new_packet overwrites its fields without releasing an
    // earlier buffer.
    int result = av.av_new_packet(&packet, static_cast<int>(sample.size));
    if (result < 0) {
        error = ErrorText(av, result);
        return false;
    }
    if (!file.Read(sample, packet.data, error)) {
        av.av_packet_unref(&packet);
        return false;
    }
    // Set after av_new_packet, which resets times and flags.
    packet.pts = sample.displayTime;
    packet.dts = sample.decodeTime;
    if (sample.key) packet.flags |= AV_PKT_FLAG_KEY;
    return true;
}

}  // namespace Brakk::Engine::Av
