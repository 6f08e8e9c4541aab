// For tests and benchmarks: databases as the stored data files hold them, hostile or merely
// large but always within the size cap: one element of very many attributes, many elements of
// nearly the most attributes allowed, very many standards, a region of very many products.
// Header-only; plain text in, Base64 lines out.
#pragma once

#include <algorithm>
#include <string>

namespace quarn::testing_support {

/// Bytes as Base64 in lines of 76 characters, as the stored data files hold them.
inline std::string Base64Lines(const std::string& bytes) {
    static const char alphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    std::string text;
    text.reserve(bytes.size() / 3 * 4 + 8);
    for (size_t i = 0; i < bytes.size(); i += 3) {
        const size_t n = std::min<size_t>(3, bytes.size() - i);
        unsigned v = 0;
        for (size_t k = 0; k < 3; ++k)
            v = (v << 8) | (k < n ? static_cast<unsigned char>(bytes[i + k]) : 0u);
        text += alphabet[(v >> 18) & 63];
        text += alphabet[(v >> 12) & 63];
        text += n > 1 ? alphabet[(v >> 6) & 63] : '=';
        text += n > 2 ? alphabet[v & 63] : '=';
    }
    std::string lines;
    for (size_t i = 0; i < text.size(); i += 76) lines += text.substr(i, 76) + "\r\n";
    return lines;
}

/// A standards document around the given standard elements.
inline std::string StandardsDocument(const std::string& standards) {
    return "<?xml version=\"1.0\"?>\n<Standards><DATABASE><StandardsList>\n" + standards +
           "</StandardsList></DATABASE></Standards>\n";
}

/// `count` empty attributes of one element, named with as few lower-case letters as their
/// number allows ("aa", "ab", ...), so that the most attributes fit within the size cap.
inline std::string ManyAttributes(int count) {
    int letters = 1;
    for (long long reach = 26; reach < count; reach *= 26) ++letters;
    std::string out;
    out.reserve(static_cast<size_t>(count) * static_cast<size_t>(letters + 4));
    std::string name(static_cast<size_t>(letters), 'a');
    for (int i = 0; i < count; ++i) {
        int v = i;
        for (int k = letters - 1; k >= 0; --k, v /= 26) name[static_cast<size_t>(k)] = static_cast<char>('a' + v % 26);
        out += " " + name + "=\"\"";
    }
    return out;
}

/// One standard element carrying `attributes` attributes beside ID, Name and Active.
inline std::string OneWideStandard(int attributes) {
    return StandardsDocument("<S ID=\"1\" Name=\"Wide\" Active=\"True\"" + ManyAttributes(attributes) + "/>\n");
}

/// `elements` standards of `attributes` attributes each (ID, Name, Active among them).
inline std::string ManyWideStandards(int elements, int attributes) {
    std::string body;
    for (int e = 0; e < elements; ++e)
        body += "<S ID=\"" + std::to_string(e) + "\" Name=\"S\" Active=\"True\"" + ManyAttributes(attributes - 3) + "/>\n";
    return StandardsDocument(body);
}

/// `count` empty standards: no attributes, no design approaches.
inline std::string EmptyStandards(int count) {
    std::string body;
    body.reserve(static_cast<size_t>(count) * 5);
    for (int s = 0; s < count; ++s) body += "<S/>\n";
    return StandardsDocument(body);
}

/// A document nested `depth` elements deep inside its standards list.
inline std::string DeepStandards(int depth) {
    std::string body;
    for (int i = 0; i < depth; ++i) body += "<S>";
    for (int i = 0; i < depth; ++i) body += "</S>";
    return StandardsDocument(body + "\n");
}

/// `count` standards, each with one static and one seismic design approach of 30 factors.
inline std::string FullStandards(int count) {
    static const char* const factors[] = {
        "gamaphi", "gamaC", "gamaGunfav", "gamaGfav", "gamaQunfav", "gamaQfav", "gamaRv", "gamaRh",
        "gamaRm", "gamaReovr", "gamaReintShear", "gamaReintComp", "gamaCU", "gamaGwall", "gamaQwater"};
    std::string all;
    for (const char* f : factors) all += std::string(" ") + f + "=\"1.25\" " + f + "OV=\"1.1\"";
    std::string body;
    for (int s = 0; s < count; ++s) {
        body += "<S ID=\"" + std::to_string(s) + "\" Name=\"Standard " + std::to_string(s) + "\" Active=\"True\"><DESIGNsList>";
        body += "<D ID=\"1\" Name=\"Static\" Seismic=\"False\"" + all + "/>";
        body += "<D ID=\"2\" Name=\"Seismic\" Seismic=\"True\"" + all + "/>";
        body += "</DESIGNsList></S>\n";
    }
    return StandardsDocument(body);
}

/// A product database whose seventh region (the one the program uses) offers `count` active
/// ordinary products of every coating, fit for both aggressiveness classes; the first product
/// carries `extraAttributes` more attributes.
inline std::string ManyProducts(int count, int extraAttributes = 0) {
    static const char* const coatings[] = {"KOVRELA", "PVC", "TIRSEN 4R", "TIRSEN 95", "ZINC"};
    std::string xml = "<?xml version=\"1.0\"?>\n<Products><DATABASE><Regions>\n";
    for (int r = 1; r <= 7; ++r) {
        xml += "<R ID=\"" + std::to_string(r) + "\" Name=\"Region " + std::to_string(r) + "\"><RegionProducts>";
        if (r == 7)
            for (int p = 0; p < count; ++p)
                xml += "<P ID=\"P" + std::to_string(p) + "\" Name=\"Product " + std::to_string(p) + "\"/>\n";
        xml += "</RegionProducts></R>\n";
    }
    xml += "</Regions><ProductList>\n";
    for (int p = 0; p < count; ++p)
        xml += "<P ID=\"P" + std::to_string(p) + "\" Active=\"True\" StrongFace=\"False\" Ambient=\"2\" ZMT_Calculated=\"" +
               std::to_string(500 + p % 400) + "\" Mesh=\"8x10\" Revetment=\"" + coatings[p % 5] +
               "\" PU05=\"1.5\" PU10=\"2.5\" Reduction_Factor=\"1.1\"" +
               (p == 0 ? ManyAttributes(extraAttributes) : std::string()) + "/>\n";
    xml += "</ProductList></DATABASE></Products>\n";
    return xml;
}

}  // namespace quarn::testing_support
