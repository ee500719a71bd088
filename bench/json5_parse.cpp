// Parses the same 1 MB plain-JSON document with the program's JSON5 reader
// and with nlohmann-json, then prints how many times as fast the JSON5
// reader is (a ratio of 1 or more means at least as fast).

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <limits>
#include <map>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

#if __has_include(<nlohmann/json.hpp>)
#include <nlohmann/json.hpp>
#define QUARN_HAVE_NLOHMANN_JSON 1
#endif

#include "app/json5.hpp"
#include "run_length.hpp"

namespace
{

constexpr std::size_t document_size = 1024 * 1024;


// A fixed linear congruential sequence, so that every run parses the same
// document.
class sequence
{
public:
    std::uint32_t next()
    {
        _state = _state * 6364136223846793005ULL + 1442695040888963407ULL;
        return static_cast<std::uint32_t>(_state >> 33);
    }

    std::uint32_t below(std::uint32_t n)
    {
        return next() % n;
    }

private:
    std::uint64_t _state = 0x5eed;
};



void append_word(sequence& seq, std::string& out)
{
    static const char* const syllables[] = {
        "ka", "ri", "mo", "tal", "ven", "dor", "qua", "sil", "eth", "um"};
    const auto count = 1 + seq.below(4);
    for (std::uint32_t i = 0; i < count; ++i)
        out += syllables[seq.below(10)];
}



// Records of the kind a save header, a mod list or a server reply holds:
// integers, fractions, short and long strings (some with escapes),
// booleans, null, nested objects and arrays, pretty-printed by two spaces.
std::string make_document(std::size_t& records)
{
    sequence seq;
    std::string doc = "[\n";
    records = 0;
    while (doc.size() < document_size - 600)
    {
        if (records != 0)
            doc += ",\n";
        doc += "  {\n    \"id\": ";
        doc += std::to_string(records);
        doc += ",\n    \"name\": \"";
        append_word(seq, doc);
        doc += ' ';
        append_word(seq, doc);
        doc += "\",\n    \"level\": ";
        doc += std::to_string(seq.below(100));
        doc += ",\n    \"gold\": ";
        doc += std::to_string(static_cast<std::int64_t>(seq.next()) * 1000 -
                              2000000000000LL);
        doc += ",\n    \"ratio\": ";
        doc += std::to_string(seq.below(1000000) / 1000.0);
        doc += ",\n    \"alive\": ";
        doc += seq.below(2) ? "true" : "false";
        doc += ",\n    \"guild\": null,\n    \"position\": {\"x\": ";
        doc += std::to_string(seq.below(200));
        doc += ", \"y\": ";
        doc += std::to_string(seq.below(200));
        doc += ", \"map\": \"";
        append_word(seq, doc);
        doc += "\"},\n    \"tags\": [";
        const auto tags = seq.below(5);
        for (std::uint32_t i = 0; i < tags; ++i)
        {
            if (i != 0)
                doc += ", ";
            doc += '"';
            append_word(seq, doc);
            doc += '"';
        }
        doc += "],\n    \"note\": \"";
        const auto words = 4 + seq.below(12);
        for (std::uint32_t i = 0; i < words; ++i)
        {
            if (i != 0)
                doc += ' ';
            append_word(seq, doc);
            switch (seq.below(16))
            {
            case 0: doc += " \\\"quoted\\\""; break;
            case 1: doc += "\\n"; break;
            case 2: doc += " caf\\u00e9"; break;
            default: break;
            }
        }
        doc += "\",\n    \"scores\": [";
        for (int i = 0; i < 6; ++i)
        {
            if (i != 0)
                doc += ", ";
            doc += std::to_string(seq.below(10000));
        }
        doc += "]\n  }";
        ++records;
    }
    doc += "\n]\n";
    return doc;
}



const std::string& document()
{
    static std::size_t records = 0;
    static const std::string doc = [] {
        auto text = make_document(records);
        // Both readers must see the same document the same way.
        const auto v = json5::parse(text);
        if (v.get<json5::array_type>().size() != records)
            std::abort();
#ifdef QUARN_HAVE_NLOHMANN_JSON
        if (nlohmann::json::parse(text).size() != records)
            std::abort();
#endif
        return text;
    }();
    return doc;
}



void BM_json5_parse(benchmark::State& state)
{
    const auto& doc = document();
    for (auto _ : state)
    {
        auto v = json5::parse(doc);
        benchmark::DoNotOptimize(v);
    }
    state.SetBytesProcessed(
        static_cast<std::int64_t>(state.iterations() * doc.size()));
}
BENCHMARK(BM_json5_parse)->Unit(benchmark::kMillisecond)->Apply(quarn::bench::repeated<5>);



#ifdef QUARN_HAVE_NLOHMANN_JSON
void BM_nlohmann_json_parse(benchmark::State& state)
{
    const auto& doc = document();
    for (auto _ : state)
    {
        auto v = nlohmann::json::parse(doc);
        benchmark::DoNotOptimize(v);
    }
    state.SetBytesProcessed(
        static_cast<std::int64_t>(state.iterations() * doc.size()));
}
BENCHMARK(BM_nlohmann_json_parse)->Unit(benchmark::kMillisecond)->Apply(quarn::bench::repeated<5>);
#endif



// Keeps the time of every repetition of each benchmark for the ratios.
class ratio_reporter : public benchmark::ConsoleReporter
{
public:
    void ReportRuns(const std::vector<Run>& runs) override
    {
        for (const auto& run : runs)
        {
            if (run.error_occurred || run.run_type != Run::RT_Iteration)
                continue;
            times[run.run_name.function_name].push_back(
                run.GetAdjustedRealTime());
        }
        ConsoleReporter::ReportRuns(runs);
    }

    double fastest(const std::string& name) const
    {
        const auto& t = times.at(name);
        return *std::min_element(t.begin(), t.end());
    }

    double median(const std::string& name) const
    {
        auto t = times.at(name);
        std::sort(t.begin(), t.end());
        const auto n = t.size();
        return n % 2 != 0 ? t[n / 2] : (t[n / 2 - 1] + t[n / 2]) / 2;
    }

    std::map<std::string, std::vector<double>> times;
};

} // namespace



int main(int argc, char** argv)
{
    // The repetitions of the two benchmarks take turns, so that a change in
    // the machine's load during the run weighs on both alike. Flags given on
    // the command line come later and win.
    std::string interleave{"--benchmark_enable_random_interleaving=true"};
    std::vector<char*> args{argv[0], interleave.data()};
    args.insert(args.end(), argv + 1, argv + argc);
    int arg_count = static_cast<int>(args.size());
    args.push_back(nullptr);
    benchmark::Initialize(&arg_count, args.data());
    if (benchmark::ReportUnrecognizedArguments(arg_count, args.data()))
        return 1;
    std::printf("document: %zu bytes\n", document().size());

    ratio_reporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();

    const std::string json5{"BM_json5_parse"};
    const std::string nlohmann{"BM_nlohmann_json_parse"};
    if (reporter.times.count(json5) == 0 || reporter.times.count(nlohmann) == 0)
    {
        std::printf("ratio: not measured (both benchmarks must run)\n");
        return 0;
    }
    const double ratio = reporter.median(nlohmann) / reporter.median(json5);
    std::printf(
        "ratio (nlohmann-json time / JSON5 reader time): %.2f of the median "
        "repetitions (%.2f of the fastest); the JSON5 reader is %s\n",
        ratio,
        reporter.fastest(nlohmann) / reporter.fastest(json5),
        ratio >= 1.0 ? "at least as fast" : "SLOWER");
    return 0;
}
