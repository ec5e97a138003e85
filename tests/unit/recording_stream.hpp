#pragma once

#include <platform/output_stream.hpp>

#include <optional>
#include <span>
#include <string>
#include <vector>

// Keeps every write request it receives, and answers each with `reply`, or with every byte
// taken when no reply is set.
class recording_stream final : public platform::output_stream {
public:
    std::vector<std::string> requests;
    std::optional<platform::write_result> reply;

    platform::write_result write(std::span<const char> bytes) override
    {
        requests.emplace_back(bytes.begin(), bytes.end());
        return reply.value_or(platform::write_result{.bytes_written = bytes.size(), .error = {}});
    }
};
