#pragma once
// The FFmpeg functions the films call, as a table filled when a Library loads the libraries
// (FfmpegLibrary.h). The film code includes FFmpeg's headers through this file, for their types alone.

#include "engine/video/FfmpegLibrary.h"

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavutil/channel_layout.h>
#include <libavutil/error.h>
#include <libavutil/frame.h>
#include <libavutil/log.h>
#include <libavutil/mem.h>
#include <libswresample/swresample.h>
#include <libswscale/swscale.h>
}

namespace Brakk::Engine::Av {

// Which of the libraries each function comes from (the order they are loaded in: each after those it needs).
enum Module : unsigned { kAvutil, kSwresample, kSwscale, kAvcodec, kModuleCount };

// X(module, function) for every FFmpeg function the films call.
#define BRAKK_AV_FUNCTIONS(X)             \
    X(kAvutil, av_strerror)               \
    X(kAvutil, av_log_set_level)          \
    X(kAvutil, av_mallocz)                \
    X(kAvutil, av_frame_alloc)            \
    X(kAvutil, av_frame_free)             \
    X(kAvutil, av_frame_unref)            \
    X(kAvutil, av_channel_layout_default) \
    X(kAvutil, av_channel_layout_copy)    \
    X(kAvutil, av_channel_layout_uninit)  \
    X(kSwresample, swr_alloc_set_opts2)   \
    X(kSwresample, swr_init)              \
    X(kSwresample, swr_free)              \
    X(kSwresample, swr_convert)           \
    X(kSwresample, swr_get_out_samples)   \
    X(kSwscale, sws_getCachedContext)     \
    X(kSwscale, sws_scale)                \
    X(kSwscale, sws_freeContext)          \
    X(kAvcodec, avcodec_alloc_context3)   \
    X(kAvcodec, avcodec_free_context)     \
    X(kAvcodec, avcodec_find_decoder)     \
    X(kAvcodec, avcodec_open2)            \
    X(kAvcodec, avcodec_send_packet)      \
    X(kAvcodec, avcodec_receive_frame)    \
    X(kAvcodec, avcodec_flush_buffers)    \
    X(kAvcodec, av_packet_alloc)          \
    X(kAvcodec, av_packet_free)           \
    X(kAvcodec, av_new_packet)            \
    X(kAvcodec, av_packet_unref)

// The functions, typed by FFmpeg's own declarations; valid while a Library holds the libraries.
struct Api {
// NOLINTNEXTLINE(bugprone-macro-parentheses): the argument is a name, declared here
#define BRAKK_AV_POINTER(module, function) decltype(&::function) function = nullptr;
    BRAKK_AV_FUNCTIONS(BRAKK_AV_POINTER)
#undef BRAKK_AV_POINTER
};

}  // namespace Brakk::Engine::Av
