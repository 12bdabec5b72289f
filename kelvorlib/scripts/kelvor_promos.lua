-- The promotional cards: pack 1 (121 to 124, E_ADD_CARDS_PROMO_PACK_ONE) and pack 2 (125 to 128,
-- E_ADD_CARDS_PROMO_PACK_TWO). A pack's cards are in a game only with its flag; each joins the
-- draw pile with its period like any other card. Event values follow kelvor_cards.lua's names.

-- Remove 1 USSR and 1 US influence where present in each listed country.
Card { 121, "NonAlignedMovement", "Non-Aligned Movement", side = "NEUTRAL", ops = 1, period = "MID",
    set = "PROMO_PACK_ONE", removed = false,
    event = { countries = { 20, 25, 36, 43 }, remove_ussr = 1, remove_us = 1 } }

-- Add 2 US to Zaire; if the US then controls it, remove 1 USSR from one neighbour holding some.
Card { 122, "MobutuSeseSeko", "Mobutu Sese Seko", side = "US", ops = 2, period = "MID",
    set = "PROMO_PACK_ONE", removed = false,
    event = { country = 57, add_us = 2, then_countries = { 56, 58, 61 }, then_remove_ussr = 1 } }

-- Not once Tear Down This Wall has happened: all US out of East Germany, 1 USSR in, the US gains 1 VP.
Card { 123, "BerlinWall", "Berlin Wall", side = "USSR", ops = 2, period = "MID",
    set = "PROMO_PACK_ONE", removed = false,
    event = { blocked_by_card = 96, country = 16, remove_all_us = true, add_ussr = 1, us_vp = 1 } }

-- DEFCON improves by 1 and cannot fall below 2 until the end of the turn.
Card { 124, "StanislavPetrov", "Stanislav Petrov", side = "NEUTRAL", ops = 3, period = "LATE",
    set = "PROMO_PACK_ONE", removed = false,
    event = { defcon_improve = 1, defcon_floor = 2, lasts = "TURN" } }

-- The USSR's next action round this turn: a scoring card if it holds one, else nothing.
Card { 125, "KremlinFlu", "Kremlin Flu", side = "US", ops = 2, period = "LATE",
    set = "PROMO_PACK_TWO", removed = false,
    event = { lasts = "ROUND", affected_side = "USSR" } }

-- DEFCON degrades by 1 (DEFCON 1 ends the game first), then the USSR gains 2 VP.
Card { 126, "FirstLightning", "First Lightning", side = "USSR", ops = 2, period = "EARLY",
    set = "PROMO_PACK_TWO", removed = false,
    event = { defcon_degrade = 1, ussr_vp = 2 } }

-- In CCW while unresolved: 1 USSR into the civil war box; else 1 VP if the USSR holds The China Card.
Card { 127, "WhoLostChina", "Who Lost China", side = "USSR", ops = 1, period = "EARLY",
    set = "PROMO_PACK_TWO", removed = false,
    event = { civil_war_country = 87, civil_war_add_ussr = 1, china_card = 6, china_holder_ussr_vp = 1 } }

-- The US gains 1 VP, 2 USSR leave Cuba, and a Cuban Missile Crisis against the US ends.
Card { 128, "DontWaitfortheTranslation", "Don't Wait for the Translation", side = "US", ops = 3, period = "MID",
    set = "PROMO_PACK_TWO", removed = false,
    event = { us_vp = 1, country = 74, remove_ussr = 2, ends_card = 40 } }
