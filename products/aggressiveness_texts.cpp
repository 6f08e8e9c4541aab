/*
 * Holds a fixed table of label and description sets keyed by language code, and looks one up on
 * request. The codes have gaps (0 to 4, then 7, 10 and 12), so they cannot serve as array indexes
 * and the lookup compares them one by one. Code 12 carries the same wording as code 0 in an entry
 * of its own, so a change to one does not reach the other. The strings within an entry are
 * positional and must follow the field order of AggressivenessTexts. A new entry also needs the
 * array size raised, as std::array does not count its initialisers.
 */
#include "products/aggressiveness_texts.h"

#include <array>
#include <utility>

namespace quarn {

namespace {

// Copied exactly as the product window has always shown them (including their spelling).
const std::array<std::pair<int, AggressivenessTexts>, 8> kTexts{{
        {0, {"Low Aggressive",
             "High Aggressive",
             "Revetment",
             "Rural areas, urban areas with low level of pollution, temperate, dry or cold zone, atmospheric environment with short time of wetness.",
             "Hydraulic works, high pollution, urban and industrial areas, subtropical and tropical zone (very high time of wetness), marine and coastal areas with high salinity, shelter positions at coastline."}},
        {1, {"Bassa aggressività",
             "Alta aggressività",
             "Rivestimento",
             "Aree rurali, aree urbane con basso livello di inquinamento, zona temperata, secca o fredda, ambiente atmosferico con breve tempo di umidità.",
             "Opere idrauliche, alto inquinamento, aree urbane e industriali, zona subtropicale e tropicale (periodo di umidità molto elevato), aree marine e costiere con elevata salinità, posizioni di rifugio sulla costa."}},
        {2, {"Baixa Agressividade",
             "Alta Agressividade",
             "Revestimento",
             "Áreas rurais, áreas urbanas com baixo nível de poluição, zona temperada, seca ou fria, ambiente atmosférico com pouco tempo de umidade.",
             "Obras hidráulicas, alta poluição, áreas urbanas ou industriais, zonas subtropicais e tropicais (altíssimo tempo de umidade), áreas marinhas e costeiras com alta salinidade, obras de proteção costeira."}},
        {3, {"Faible agressivité",
             "Agressivité élevée",
             "Enrobage",
             "Zones rurales, zones urbaines à faible niveau de pollution, zones tempérées, sèches ou froides, environnement atmosphérique avec peu d´humidité.",
             "Travaux hydrauliques, forte pollution, zones urbaines et industrielles, zone subtropicale et tropicale (très forte humidité), zones marines et côtières à forte salinité, positions d´abris sur le littoral."}},
        {4, {"Baja Agresividad",
             "Alta Agresividad",
             "Revestimiento",
             "Áreas rurales, áreas urbanas con bajo nivel de contaminación, zonas templadas, secas o frías, ambiente atmosférico con poco tiempo de humedad.",
             "Obras hidráulicas, alta contaminación, áreas urbanas o industriales, zonas subtropicales y tropicales (muy alta humedad), áreas marinas y costeras con alta salinidad, obras de protección costera."}},
        {7, {"Низкая агрессивность",
             "Высокая агрессивность",
             "Покрытие",
             "Сельские районы, городские районы с низким уровнем загрязнения, умеренная, сухая или холодная зона, атмосферная среда с коротким временем увлажнения.",
             "Гидравлические работы, высокое загрязнение, городские и промышленные районы, субтропическая и тропическая зона (очень высокая влажность), морские и прибрежные районы с высокой соленостью, укрытия на береговой линии."}},
        {10, {"低进取心",
             "高进取心",
             "涂层",
             "农村，污染程度低的城市地区，温带，干燥或寒冷地区，潮湿时间短的大气环境。",
             "水利工程，高污染地区，城市和工业区，亚热带和热带地区（非常潮湿的时间），高盐度的海洋和沿海地区，海岸线上的庇护所。"}},
        {12, {"Low Aggressive",
             "High Aggressive",
             "Revetment",
             "Rural areas, urban areas with low level of pollution, temperate, dry or cold zone, atmospheric environment with short time of wetness.",
             "Hydraulic works, high pollution, urban and industrial areas, subtropical and tropical zone (very high time of wetness), marine and coastal areas with high salinity, shelter positions at coastline."}},
}};

}  // namespace

// Returns a pointer into the table itself, which lasts as long as the program, so the caller may
// keep it and must not free it. The result has to be tested for null before use: code 7 gives the
// sixth entry, while code 5 has none.
const AggressivenessTexts* AggressivenessTextsFor(int languageCode) {
    // The binding must stay a reference. With a copy, the address returned below would point to a
    // loop variable that is gone once the function returns. If a code were entered twice, the
    // earlier entry would win.
    for (const auto& [code, texts] : kTexts)
        if (code == languageCode) return &texts;
    // There is no fallback to another language here; what to show instead is left to the caller.
    return nullptr;
}

}  // namespace quarn
