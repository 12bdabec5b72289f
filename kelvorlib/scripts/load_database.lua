-- The rules database loader. It runs first: it creates the Database table that the other five
-- scripts fill through the definition functions below, and checks each definition where it is
-- made, so a mistake is reported with the script and line that made it. Cross-checks that need
-- the whole database (symmetric adjacency, complete card list, set-ups naming real countries)
-- are made by the library once all six scripts have run.
--
-- The library sets CurrentScript to the name of each script before running it.

Database = {
    countries = {},
    regions = {},
    defcon = {},
    tracks = {},
    cards = {},
    statecraft = {},
    crisis = {},
    scenarios = {},
    card_sets = {},
    turns = {},
    final_turn = 10,
}

-- Names the scripts may use for enumerated values; the library maps them to its own numbers.
Names = {
    side = { USSR = true, US = true },
    card_side = { NONE = true, USSR = true, US = true, NEUTRAL = true },
    card_kind = { EVENT = true, SCORING = true, STATECRAFT = true, CRISIS = true },
    period = { NONE = true, EARLY = true, MID = true, LATE = true },
    card_set = { STANDARD = true, OPTIONAL = true, PROMO_PACK_ONE = true, PROMO_PACK_TWO = true, SCENARIO = true },
    country_region = {
        NONE = true, WESTERN_EUROPE = true, EASTERN_EUROPE = true, EUROPE = true, SOUTHEAST_ASIA = true,
        ASIA = true, MIDDLE_EAST = true, AFRICA = true, CENTRAL_AMERICA = true, SOUTH_AMERICA = true,
    },
    region = {
        EUROPE = true, ASIA = true, MIDDLE_EAST = true, AFRICA = true, CENTRAL_AMERICA = true,
        SOUTH_AMERICA = true, SOUTHEAST_ASIA = true,
    },
    scoring_kind = { LEVELS = true, PER_COUNTRY = true },
    ability = {
        NONE = true, SECOND_ATTEMPT = true, OPPONENT_HEADLINES_FIRST = true, DISCARD_AT_TURN_END = true,
        EXTRA_ACTION_ROUND = true, INFLUENCE_REDUCTION = true, COUP_REROLL = true,
    },
    china_card = { UNCHANGED = true, USSR_FACE_UP = true, USSR_FACE_DOWN = true, OUT_UNTIL_TURN_4 = true },
    nationalist_china = { NONE = true, EARLY_WAR_SET = true, US_HAND = true },
    scenario = { STANDARD = true, CCW = true, LATEWAR = true, OSTREL = true },
}

-- The level makes error() name the line of the definition in the calling script: 3 from a
-- definition function, 4 from check().
local function fail(what, message, level)
    error(what .. ": " .. message, level or 3)
end

local checks = {}

function checks.integer(value, lo, hi)
    if math.type(value) ~= "integer" then return "must be an integer" end
    if (lo and value < lo) or (hi and value > hi) then
        return "must lie in " .. tostring(lo) .. " to " .. tostring(hi) .. ", not " .. value
    end
end

function checks.text(value)
    if type(value) ~= "string" then return "must be a text" end
end

function checks.boolean(value)
    if type(value) ~= "boolean" then return "must be true or false" end
end

function checks.table(value)
    if type(value) ~= "table" then return "must be a table" end
end

function checks.name(value, kind)
    if type(value) ~= "string" or not Names[kind][value] then
        return "must be one of the " .. kind .. " names, not " .. tostring(value)
    end
end

function checks.integers(value, lo, hi)
    if type(value) ~= "table" then return "must be a list of integers" end
    for i, item in ipairs(value) do
        local problem = checks.integer(item, lo, hi)
        if problem then return "item " .. i .. " " .. problem end
    end
end

local function describe(field)
    if type(field) == "number" then return "field " .. field end
    return "'" .. tostring(field) .. "'"
end

-- schema: { field = { kind, a, b, optional = true } }; positional fields are numbered keys.
local function check(what, definition, schema)
    if type(definition) ~= "table" then fail(what, "definition must be a table", 4) end
    for field, rule in pairs(schema) do
        local value = definition[field]
        if value == nil then
            if not rule.optional then fail(what, describe(field) .. " is missing", 4) end
        else
            local problem = checks[rule[1]](value, rule[2], rule[3])
            if problem then fail(what, describe(field) .. " " .. problem, 4) end
        end
    end
    -- "file" is this loader's own mark; a table shared by two definitions is checked twice.
    for field in pairs(definition) do
        if schema[field] == nil and field ~= "file" then fail(what, "unknown field " .. describe(field), 4) end
    end
    definition.file = CurrentScript
end

local function add(list, definition)
    list[#list + 1] = definition
end

local COUNTRY = {
    [1] = { "integer", 1, 87 },
    [2] = { "text" },
    region = { "name", "country_region" },
    stability = { "integer", -1, 5 },
    battleground = { "boolean", optional = true },
    neighbours = { "integers", 0, 87 },
}

function Country(definition)
    check("country " .. tostring(definition[1]), definition, COUNTRY)
    add(Database.countries, definition)
end

local REGION = {
    [1] = { "integer", 1, 7 },
    [2] = { "name", "region" },
    [3] = { "text" },
    scoring_card = { "integer", 1, 146 },
    kind = { "name", "scoring_kind", optional = true },
    presence = { "integer", 0, 99, optional = true },
    domination = { "integer", 0, 99, optional = true },
    control = { "integer", 0, 99, optional = true },
    control_wins = { "boolean", optional = true },
    per_country = { "integer", 0, 99, optional = true },
    per_battleground = { "integer", 0, 99, optional = true },
    final_scoring = { "boolean" },
    countries = { "integers", 1, 87 },
    battlegrounds = { "integers", 1, 87 },
}

function Region(definition)
    check("region " .. tostring(definition[1]), definition, REGION)
    add(Database.regions, definition)
end

local DEFCON = {
    [1] = { "integer", 2, 5 },
    closed = { "table" },
}

function DefconRestriction(definition)
    check("DEFCON " .. tostring(definition[1]), definition, DEFCON)
    for i, region in ipairs(definition.closed) do
        if not Names.region[region] then fail("DEFCON " .. definition[1], "closed region " .. i .. " is not a region name") end
    end
    add(Database.defcon, definition)
end

local BOX = {
    [1] = { "integer", 1, 8 },
    [2] = { "text" },
    ops = { "integer", 1, 4 },
    roll = { "integer", 1, 6 },
    first_vp = { "integer", 0, 20 },
    second_vp = { "integer", 0, 20 },
    ability = { "name", "ability" },
}

local TRACK = {
    [1] = { "text" },
    attempts = { "integer", 1, 2 },
    boxes = { "table" },
}

function SpaceRaceTrack(definition)
    local what = "space race track " .. tostring(definition[1])
    check(what, definition, TRACK)
    for i, box in ipairs(definition.boxes) do
        check(what .. " box " .. i, box, BOX)
    end
    add(Database.tracks, definition)
end

local CARD = {
    [1] = { "integer", 1, 146 },
    [2] = { "text" },
    [3] = { "text" },
    kind = { "name", "card_kind", optional = true },
    side = { "name", "card_side" },
    ops = { "integer", 0, 4 },
    period = { "name", "period" },
    set = { "name", "card_set", optional = true },
    removed = { "boolean" },
    in_deck = { "boolean", optional = true },
    scores = { "name", "region", optional = true },
    event = { "table", optional = true },
}

-- kind defaults to EVENT, set to STANDARD, in_deck to true.
function Card(definition)
    check("card " .. tostring(definition[1]), definition, CARD)
    if definition.event then
        for key, value in pairs(definition.event) do
            local ok = type(key) == "string" and (math.type(value) == "integer" or type(value) == "boolean"
                or type(value) == "string" or checks.integers(value) == nil)
            if not ok then fail("card " .. definition[1], "event value '" .. tostring(key) .. "' must be an integer, a flag, a text or a list of integers") end
        end
    end
    add(Database.cards, definition)
end

local STATECRAFT = {
    [1] = { "integer", 129, 138 },
    side = { "name", "side" },
    dummy = { "boolean", optional = true },
    modifier = { "integer", -2, 2 },
    bonus = { "integer", -2, 2 },
    bonus_crises = { "integers", 141, 146 },
}

function Statecraft(definition)
    check("statecraft card " .. tostring(definition[1]), definition, STATECRAFT)
    add(Database.statecraft, definition)
end

local INFLUENCE_CHANGE = {
    [1] = { "name", "side" },
    [2] = { "integer", 3, 86 },
    [3] = { "integer", -5, 5 },
}

local CRISIS_RESULT = {
    [1] = { "text" },
    influence = { "table", optional = true },
    vp = { "integer", -20, 20, optional = true },
    allied_berlin = { "boolean", optional = true },
    china_card = { "name", "china_card", optional = true },
    nationalist_china = { "name", "nationalist_china", optional = true },
}

local CRISIS = {
    [1] = { "integer", 141, 146 },
    leaning = { "name", "card_side" },
    results = { "table" },
}

function Crisis(definition)
    local what = "crisis card " .. tostring(definition[1])
    check(what, definition, CRISIS)
    for result, row in ipairs(definition.results) do
        check(what .. " result " .. result, row, CRISIS_RESULT)
        for i, change in ipairs(row.influence or {}) do
            check(what .. " result " .. result .. " change " .. i, change, INFLUENCE_CHANGE)
        end
    end
    add(Database.crisis, definition)
end

local TURNS = {
    first = { "integer", 1, 10 },
    last = { "integer", 1, 10 },
    period = { "name", "period" },
    hand = { "integer", 1, 12 },
    rounds = { "integer", 1, 8 },
}

function Turns(definition)
    check("turns " .. tostring(definition.first), definition, TURNS)
    add(Database.turns, definition)
end

local CARD_SET = {
    [1] = { "integer", 1, 8 },
    [2] = { "text" },
    [3] = { "text" },
    set = { "name", "card_set", optional = true },
    alternate_space_race = { "boolean", optional = true },
}

function CardSet(definition)
    check("card set " .. tostring(definition[1]), definition, CARD_SET)
    add(Database.card_sets, definition)
end

local PLACEMENT = {
    [1] = { "name", "side" },
    [2] = { "integer", 1, 20 },
    countries = { "integers", 3, 87 },
}

local IN_PLAY = {
    [1] = { "integer", 1, 146 },
    [2] = { "name", "side" },
}

local SCENARIO = {
    [1] = { "integer", 0, 3 },
    [2] = { "name", "scenario" },
    start_turn = { "integer", 1, 10 },
    starts_at_headline = { "boolean", optional = true },
    vp = { "integer", -19, 19 },
    defcon = { "integer", 2, 5 },
    space_race = { "integers", 0, 8 },
    china_card = { "table" },
    chinese_civil_war = { "boolean", optional = true },
    crisis_phase = { "boolean", optional = true },
    period_sets_added = { "boolean", optional = true },
    promo_packs_in_deck = { "boolean", optional = true },
    influence = { "table" },
    placements = { "table" },
    removed = { "integers", 1, 146, optional = true },
    removed_optional = { "integers", 1, 146, optional = true },
    in_play = { "table", optional = true },
    in_play_optional = { "table", optional = true },
    deck = { "integers", 1, 146, optional = true },
    deck_optional = { "integers", 1, 146, optional = true },
}

local CHINA_CARD = {
    holder = { "text" },
    face_up = { "boolean" },
}

function Scenario(definition)
    local what = "scenario " .. tostring(definition[2])
    check(what, definition, SCENARIO)
    check(what .. " China card", definition.china_card, CHINA_CARD)
    if definition.china_card.holder ~= "NONE" and not Names.side[definition.china_card.holder] then
        fail(what, "China card holder must be USSR, US or NONE")
    end
    for i, row in ipairs(definition.influence) do
        check(what .. " influence row " .. i, row, { [1] = { "integer", 3, 87 }, [2] = { "integer", 0, 20 }, [3] = { "integer", 0, 20 } })
    end
    for i, placement in ipairs(definition.placements) do
        check(what .. " placement " .. i, placement, PLACEMENT)
    end
    for _, list in ipairs({ definition.in_play or {}, definition.in_play_optional or {} }) do
        for i, row in ipairs(list) do
            check(what .. " card in play " .. i, row, IN_PLAY)
        end
    end
    add(Database.scenarios, definition)
end

-- The countries of a region flag, for set-up placements: ids 3 to 86 whose flag matches.
function CountriesWhere(test)
    local result = {}
    for _, country in ipairs(Database.countries) do
        local id = country[1]
        if id >= 3 and id <= 86 and test(country) then result[#result + 1] = id end
    end
    table.sort(result)
    return result
end
