-- The cards of the standard sets (1 to 110): side, operations, period, whether the event removes
-- the card ("*" titles), the region a scoring card scores, and the values of each event.
--
-- Periods: Early War cards are dealt from the start, Mid War cards join at turn 4, Late War
-- cards at turn 8. 104 to 110 join only with the optional cards. The China Card (6) is never in
-- the draw pile.
--
-- Event value names: "country", "countries" and keys ending in "_country" or "_countries" hold
-- country ids; "card", "cards", "..._card" and "..._cards" hold card numbers; keys ending in
-- "region" name a region and keys ending in "side" a side (the loader checks all four).
-- "add_ussr" / "add_us" / "remove_ussr" / "remove_us" are influence per country; "ussr_vp" /
-- "us_vp" are VP the side gains; war cards give "war_country" or "war_countries", the target
-- number "war_roll", "war_vp" and "war_milops"; "lasts" says how long the card stays in play: "TURN", "GAME", "CANCELLED" (until a
-- card cancels it), "TRAP" (until the trapped side escapes), "ROUND" (until the affected side's
-- next action round is over) or "USED" (until its effect has been used).

-- Early War
Card { 1, "ASIASCORING", "Asia Scoring", kind = "SCORING", side = "NONE", ops = 0, period = "EARLY", removed = false, scores = "ASIA" }
Card { 2, "EUROPESCORING", "Europe Scoring", kind = "SCORING", side = "NONE", ops = 0, period = "EARLY", removed = false, scores = "EUROPE" }
Card { 3, "MIDEASTSCORING", "Mideast Scoring", kind = "SCORING", side = "NONE", ops = 0, period = "EARLY", removed = false, scores = "MIDDLE_EAST" }
Card { 4, "DUCKANDCOVER", "Duck and Cover", side = "US", ops = 3, period = "EARLY", removed = false,
    event = { defcon_degrade = 1, us_vp_from_defcon = 5 } }
Card { 5, "FIVEYEARPLAN", "Five Year Plan", side = "US", ops = 3, period = "EARLY", removed = false,
    event = { random_discard_side = "USSR", triggers_side = "US" } }
Card { 6, "THECHINACARD", "The China Card", side = "NEUTRAL", ops = 4, period = "EARLY", in_deck = false, removed = false,
    event = { no_event = true, asia_bonus = 1, final_scoring_vp = 1 } }
Card { 7, "SOCIALISTGOVERNMENTS", "Socialist Governments", side = "USSR", ops = 3, period = "EARLY", removed = false,
    event = { blocked_by_card = 83, region = "WESTERN_EUROPE", remove_us = 3, per_country_max = 2 } }
Card { 8, "FIDEL", "Fidel*", side = "USSR", ops = 2, period = "EARLY", removed = true,
    event = { country = 74, remove_all_us = true, ussr_to_control = true } }
Card { 9, "VIETNAMREVOLTS", "Vietnam Revolts*", side = "USSR", ops = 2, period = "EARLY", removed = true,
    event = { country = 40, add_ussr = 2, bonus_region = "SOUTHEAST_ASIA", ops_bonus = 1, lasts = "TURN" } }
Card { 10, "BLOCKADE", "Blockade*", side = "USSR", ops = 1, period = "EARLY", removed = true,
    event = { discard_min_ops = 3, country = 15, remove_all_us = true } }
Card { 11, "KOREANWAR", "Korean War*", side = "USSR", ops = 2, period = "EARLY", removed = true,
    event = { war_country = 47, war_roll = 4, war_vp = 2, war_milops = 2 } }
Card { 12, "ROMANIANABDICATION", "Romanian Abdication*", side = "USSR", ops = 1, period = "EARLY", removed = true,
    event = { country = 21, remove_all_us = true, ussr_to_control = true } }
Card { 13, "ARABISRAELIWAR", "Arab-Israeli War", side = "USSR", ops = 2, period = "EARLY", removed = false,
    event = { blocked_by_card = 65, war_country = 26, war_roll = 4, war_vp = 2, war_milops = 2, war_target_control_counts = true } }
Card { 14, "COMECON", "COMECON*", side = "USSR", ops = 3, period = "EARLY", removed = true,
    event = { region = "EASTERN_EUROPE", add_ussr = 1, countries_count = 4, not_us_controlled = true } }
Card { 15, "NASSER", "Nasser*", side = "USSR", ops = 1, period = "EARLY", removed = true,
    event = { country = 25, add_ussr = 2, us_halved_round_up = true } }
Card { 16, "WARSAWPACTFORMED", "Warsaw Pact Formed*", side = "USSR", ops = 3, period = "EARLY", removed = true,
    event = { choose_effect = true, remove_all_us_count = 4, add_ussr = 5, per_country_max = 2, region = "EASTERN_EUROPE", allows_card = 21 } }
Card { 17, "DEGAULLELEADSFRANCE", "De Gaulle Leads France*", side = "USSR", ops = 3, period = "EARLY", removed = true,
    event = { country = 10, remove_us = 2, add_ussr = 1, lasts = "GAME" } }
Card { 18, "CAPTUREDNAZISCIENTIST", "Captured Nazi Scientist*", side = "NEUTRAL", ops = 1, period = "EARLY", removed = true,
    event = { space_race_advance = 1 } }
Card { 19, "TRUMANDOCTRINE", "Truman Doctrine*", side = "US", ops = 1, period = "EARLY", removed = true,
    event = { region = "EUROPE", remove_all_ussr = true, uncontrolled_only = true, countries_count = 1 } }
Card { 20, "OLYMPICGAMES", "Olympic Games", side = "NEUTRAL", ops = 2, period = "EARLY", removed = false,
    event = { sponsor_bonus = 2, winner_vp = 2, boycott_defcon_degrade = 1, boycott_ops = 4 } }
Card { 21, "NATO", "NATO*", side = "US", ops = 4, period = "EARLY", removed = true,
    event = { requires_cards = { 16, 23 }, lasts = "GAME" } }
Card { 22, "INDEPENDENTREDS", "Independent Reds*", side = "US", ops = 2, period = "EARLY", removed = true,
    event = { countries = { 18, 19, 20, 21, 22 }, us_matches_ussr = true } }
Card { 23, "MARSHALLPLAN", "Marshall Plan*", side = "US", ops = 4, period = "EARLY", removed = true,
    event = { region = "WESTERN_EUROPE", add_us = 1, countries_count = 7, not_ussr_controlled = true, allows_card = 21 } }
Card { 24, "INDOPAKISTANIWAR", "Indo-Pakistani War", side = "NEUTRAL", ops = 2, period = "EARLY", removed = false,
    event = { war_countries = { 35, 36 }, war_roll = 4, war_vp = 2, war_milops = 2 } }
Card { 25, "CONTAINMENT", "Containment*", side = "US", ops = 3, period = "EARLY", removed = true,
    event = { ops_bonus = 1, lasts = "TURN" } }
Card { 26, "CIACREATED", "CIA Created*", side = "US", ops = 1, period = "EARLY", removed = true,
    event = { reveal_hand = "USSR", ops = 1 } }
Card { 27, "USJAPANMUTUALDEFENSEPACT", "US/Japan Mutual Defense Pact*", side = "US", ops = 4, period = "EARLY", removed = true,
    event = { country = 45, us_to_control = true, lasts = "GAME" } }
Card { 28, "SUEZCRISIS", "Suez Crisis*", side = "USSR", ops = 3, period = "EARLY", removed = true,
    event = { countries = { 4, 10, 26 }, remove_us = 4, per_country_max = 2 } }
Card { 29, "EASTEUROPEANUNREST", "East European Unrest", side = "US", ops = 3, period = "EARLY", removed = false,
    event = { region = "EASTERN_EUROPE", countries_count = 3, remove_ussr = 1, late_war_remove_ussr = 2 } }
Card { 30, "DECOLONIZATION", "Decolonization", side = "USSR", ops = 2, period = "EARLY", removed = false,
    event = { countries = { 49, 50, 51, 52, 53, 54, 55, 56, 57, 58, 59, 60, 61, 62, 63, 64, 65, 66, 37, 38, 39, 40, 41, 43, 44 }, add_ussr = 1, countries_count = 4 } }
Card { 31, "REDSCAREPURGE", "Red Scare/Purge", side = "NEUTRAL", ops = 4, period = "EARLY", removed = false,
    event = { ops_penalty = 1, lasts = "TURN" } }
Card { 32, "UNINTERVENTION", "UN Intervention", side = "NEUTRAL", ops = 1, period = "EARLY", removed = false,
    event = { ops_from_partner = true, not_in_headline = true } }
Card { 33, "DESTALINIZATION", "De-Stalinization*", side = "USSR", ops = 3, period = "EARLY", removed = true,
    event = { move_ussr = 4, per_country_max = 2 } }
Card { 34, "NUCLEARTESTBAN", "Nuclear Test Ban", side = "NEUTRAL", ops = 4, period = "EARLY", removed = false,
    event = { vp_from_defcon_minus = 2, defcon_improve = 2 } }
Card { 35, "FORMOSANRESOLUTION", "Formosan Resolution*", side = "US", ops = 2, period = "EARLY", removed = true,
    event = { country = 46, cancelled_by_card = 6, lasts = "CANCELLED" } }

-- Mid War
Card { 36, "BRUSHWAR", "Brush War", side = "NEUTRAL", ops = 3, period = "MID", removed = false,
    event = { war_max_stability = 2, war_roll = 3, war_vp = 1, war_milops = 3 } }
Card { 37, "CENTRALAMERICASCORING", "Central America Scoring", kind = "SCORING", side = "NONE", ops = 0, period = "MID", removed = false, scores = "CENTRAL_AMERICA" }
Card { 38, "SOUTHEASTASIASCORING", "Southeast Asia Scoring*", kind = "SCORING", side = "NONE", ops = 0, period = "MID", removed = true, scores = "SOUTHEAST_ASIA" }
Card { 39, "ARMSRACE", "Arms Race", side = "NEUTRAL", ops = 3, period = "MID", removed = false,
    event = { vp_meeting_required = 3, vp_below_required = 1 } }
Card { 40, "CUBANMISSILECRISIS", "Cuban Missile Crisis*", side = "NEUTRAL", ops = 3, period = "MID", removed = true,
    event = { defcon_set = 2, cancel_remove = 2, cancel_ussr_countries = { 74 }, cancel_us_countries = { 15, 23 }, lasts = "TURN" } }
Card { 41, "NUCLEARSUBS", "Nuclear Subs*", side = "US", ops = 2, period = "MID", removed = true,
    event = { lasts = "TURN" } }
Card { 42, "QUAGMIRE", "Quagmire*", side = "USSR", ops = 3, period = "MID", removed = true,
    event = { cancels_card = 106, trapped_side = "US", trap_min_ops = 2, escape_max_roll = 4, lasts = "TRAP" } }
Card { 43, "SALTNEGOTIATIONS", "SALT Negotiations*", side = "NEUTRAL", ops = 3, period = "MID", removed = true,
    event = { defcon_improve = 2, coup_die_modifier = -1, take_from_discard = true, lasts = "TURN" } }
Card { 44, "BEARTRAP", "Bear Trap*", side = "US", ops = 3, period = "MID", removed = true,
    event = { trapped_side = "USSR", trap_min_ops = 2, escape_max_roll = 4, lasts = "TRAP" } }
Card { 45, "SUMMIT", "Summit", side = "NEUTRAL", ops = 1, period = "MID", removed = false,
    event = { winner_vp = 2, defcon_choice = true } }
Card { 46, "HOWILEARNEDTOSTOPWORRYING", "How I Learned To Stop Worrying*", side = "NEUTRAL", ops = 2, period = "MID", removed = true,
    event = { defcon_choose = true, milops_set = 5 } }
Card { 47, "JUNTA", "Junta", side = "NEUTRAL", ops = 2, period = "MID", removed = false,
    event = { countries = { 67, 68, 69, 70, 71, 72, 73, 74, 75, 76, 77, 78, 79, 80, 81, 82, 83, 84, 85, 86 }, place_influence = 2, uses_card_ops = true } }
Card { 48, "KITCHENDEBATES", "Kitchen Debates*", side = "US", ops = 1, period = "MID", removed = true,
    event = { requires_more_battlegrounds = "US", us_vp = 2 } }
Card { 49, "MISSILEENVY", "Missile Envy", side = "NEUTRAL", ops = 2, period = "MID", removed = false,
    event = { takes_highest_ops = true } }
Card { 50, "WEWILLBURYYOU", "\"We Will Bury You\"*", side = "USSR", ops = 4, period = "MID", removed = true,
    event = { defcon_degrade = 1, ussr_vp = 3, cancelled_by_card = 32, lasts = "ROUND" } }
Card { 51, "BREZHNEVDOCTRINE", "Brezhnev Doctrine*", side = "USSR", ops = 3, period = "MID", removed = true,
    event = { ops_bonus = 1, lasts = "TURN" } }
Card { 52, "PORTUGUESEEMPIRECRUMBLES", "Portuguese Empire Crumbles*", side = "USSR", ops = 2, period = "MID", removed = true,
    event = { countries = { 58, 62 }, add_ussr = 2 } }
Card { 53, "SOUTHAFRICANUNREST", "South African Unrest", side = "USSR", ops = 2, period = "MID", removed = false,
    event = { country = 59, effect_a_add_ussr = 2, effect_b_add_ussr = 1, then_countries = { 58, 60 }, then_add_ussr = 2 } }
Card { 54, "ALLENDE", "Allende*", side = "USSR", ops = 1, period = "MID", removed = true,
    event = { country = 80, add_ussr = 2 } }
Card { 55, "WILLYBRANDT", "Willy Brandt*", side = "USSR", ops = 2, period = "MID", removed = true,
    event = { blocked_by_card = 96, ussr_vp = 1, country = 15, add_ussr = 1, lasts = "CANCELLED" } }
Card { 56, "MUSLIMREVOLUTION", "Muslim Revolution", side = "USSR", ops = 4, period = "MID", removed = false,
    event = { blocked_by_card = 110, countries = { 24, 25, 28, 29, 30, 31, 33, 66 }, countries_count = 2, remove_all_us = true } }
Card { 57, "ABMTREATY", "ABM Treaty", side = "NEUTRAL", ops = 4, period = "MID", removed = false,
    event = { defcon_improve = 1, ops = 4 } }
Card { 58, "CULTURALREVOLUTION", "Cultural Revolution*", side = "USSR", ops = 3, period = "MID", removed = true,
    event = { china_card = 6, ussr_vp = 1 } }
Card { 59, "FLOWERPOWER", "Flower Power*", side = "USSR", ops = 4, period = "MID", removed = true,
    event = { blocked_by_card = 97, ussr_vp_per_war = 2, lasts = "CANCELLED" } }
Card { 60, "U2INCIDENT", "U2 Incident*", side = "USSR", ops = 3, period = "MID", removed = true,
    event = { ussr_vp = 1, un_intervention_ussr_vp = 1, lasts = "TURN" } }
Card { 61, "OPEC", "OPEC", side = "USSR", ops = 3, period = "MID", removed = false,
    event = { blocked_by_card = 86, countries = { 24, 25, 29, 30, 32, 33, 86 }, vp_per_controlled = 1 } }
Card { 62, "LONEGUNMAN", "\"Lone Gunman\"*", side = "USSR", ops = 1, period = "MID", removed = true,
    event = { reveal_hand = "US", ops = 1 } }
Card { 63, "COLONIALREARGUARDS", "Colonial Rear Guards", side = "US", ops = 2, period = "MID", removed = false,
    event = { countries = { 49, 50, 51, 52, 53, 54, 55, 56, 57, 58, 59, 60, 61, 62, 63, 64, 65, 66, 37, 38, 39, 40, 41, 43, 44 }, add_us = 1, countries_count = 4 } }
Card { 64, "PANAMACANALRETURNED", "Panama Canal Returned*", side = "US", ops = 1, period = "MID", removed = true,
    event = { countries = { 71, 72, 86 }, add_us = 1 } }
Card { 65, "CAMPDAVIDACCORDS", "Camp David Accords*", side = "US", ops = 2, period = "MID", removed = true,
    event = { us_vp = 1, countries = { 25, 26, 31 }, add_us = 1 } }
Card { 66, "PUPPETGOVERNMENTS", "Puppet Governments*", side = "US", ops = 2, period = "MID", removed = true,
    event = { add_us = 1, countries_count = 3, empty_countries_only = true } }
Card { 67, "GRAINSALESTOSOVIETS", "Grain Sales To Soviets", side = "US", ops = 2, period = "MID", removed = false,
    event = { random_draw_side = "USSR", ops = 2 } }
Card { 68, "JOHNPAULIIELECTEDPOPE", "John Paul II Elected Pope*", side = "US", ops = 2, period = "MID", removed = true,
    event = { country = 17, remove_ussr = 2, add_us = 1, allows_card = 101 } }
Card { 69, "LATINAMERICANDEATHSQUADS", "Latin American Death Squads", side = "NEUTRAL", ops = 2, period = "MID", removed = false,
    event = { coup_die_modifier = 1, countries = { 67, 68, 69, 70, 71, 72, 73, 74, 75, 76, 77, 78, 79, 80, 81, 82, 83, 84, 85, 86 }, lasts = "TURN" } }
Card { 70, "OASFOUNDED", "OAS Founded", side = "US", ops = 1, period = "MID", removed = false,
    event = { countries = { 67, 68, 69, 70, 71, 72, 73, 74, 75, 76, 77, 78, 79, 80, 81, 82, 83, 84, 85, 86 }, add_us = 2 } }
Card { 71, "NIXONPLAYSTHECHINACARD", "Nixon Plays The China Card*", side = "US", ops = 2, period = "MID", removed = true,
    event = { china_card = 6, us_vp = 2 } }
Card { 72, "SADATEXPELSSOVIETS", "Sadat Expels Soviets*", side = "US", ops = 1, period = "MID", removed = true,
    event = { country = 25, remove_all_ussr = true, add_us = 1 } }
Card { 73, "SHUTTLEDIPLOMACY", "Shuttle Diplomacy", side = "US", ops = 3, period = "MID", removed = false,
    event = { lasts = "USED" } }
Card { 74, "THEVOICEOFAMERICA", "The Voice of America", side = "US", ops = 2, period = "MID", removed = false,
    event = { countries = { 24, 25, 26, 27, 28, 29, 30, 31, 32, 33, 34, 35, 36, 37, 38, 39, 40, 41, 42, 43, 44, 45, 46, 47, 48, 49, 50, 51, 52, 53, 54, 55, 56, 57, 58, 59, 60, 61, 62, 63, 64, 65, 66, 67, 68, 69, 70, 71, 72, 73, 74, 75, 76, 77, 78, 79, 80, 81, 82, 83, 84, 85, 86 }, remove_ussr = 4, per_country_max = 2 } }
Card { 75, "LIBERATIONTHEOLOGY", "Liberation Theology", side = "USSR", ops = 2, period = "MID", removed = false,
    event = { countries = { 67, 68, 69, 70, 71, 72, 73, 74, 75, 76 }, add_ussr = 3, per_country_max = 2 } }
Card { 76, "USSURIRIVERSKIRMISH", "Ussuri River Skirmish*", side = "US", ops = 3, period = "MID", removed = true,
    event = { china_card = 6, countries = { 34, 35, 36, 37, 38, 39, 40, 41, 42, 43, 44, 45, 46, 47, 48 }, add_us = 4, per_country_max = 2 } }
Card { 77, "ASKNOTWHATYOURCOUNTRY", "\"Ask Not What Your Country...\"*", side = "US", ops = 3, period = "MID", removed = true,
    event = { discard_any = true } }
Card { 78, "ALLIANCEFORPROGRESS", "Alliance For Progress*", side = "US", ops = 3, period = "MID", removed = true,
    event = { countries = { 67, 72, 74, 80, 81, 85, 86 }, vp_per_controlled = 1 } }
Card { 79, "AFRICASCORING", "Africa Scoring", kind = "SCORING", side = "NONE", ops = 0, period = "MID", removed = false, scores = "AFRICA" }
Card { 80, "ONESMALLSTEP", "\"One Small Step...\"", side = "NEUTRAL", ops = 2, period = "MID", removed = false,
    event = { space_race_advance = 2 } }
Card { 81, "SOUTHAMERICASCORING", "South America Scoring", kind = "SCORING", side = "NONE", ops = 0, period = "MID", removed = false, scores = "SOUTH_AMERICA" }

-- Late War
Card { 82, "IRANIANHOSTAGECRISIS", "Iranian Hostage Crisis*", side = "USSR", ops = 3, period = "LATE", removed = true,
    event = { country = 30, remove_all_us = true, add_ussr = 2, boosts_card = 92, lasts = "GAME" } }
Card { 83, "THEIRONLADY", "The Iron Lady*", side = "US", ops = 3, period = "LATE", removed = true,
    event = { country = 81, add_ussr = 1, remove_all_ussr_country = 4, us_vp = 1, blocks_card = 7 } }
Card { 84, "REAGANBOMBSLIBYA", "Reagan Bombs Libya*", side = "US", ops = 2, period = "LATE", removed = true,
    event = { country = 24, us_vp_per_ussr_influence_divisor = 2 } }
Card { 85, "STARWARS", "Star Wars*", side = "US", ops = 2, period = "LATE", removed = true,
    event = { requires_space_race_lead = "US" } }
Card { 86, "NORTHSEAOIL", "North Sea Oil*", side = "US", ops = 3, period = "LATE", removed = true,
    event = { blocks_card = 61, extra_round_side = "US", lasts = "TURN" } }
Card { 87, "THEREFORMER", "The Reformer*", side = "USSR", ops = 3, period = "LATE", removed = true,
    event = { countries = { 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20, 21, 22, 23 }, add_ussr = 4, add_ussr_when_leading = 6, per_country_max = 2, lasts = "GAME" } }
Card { 88, "MARINEBARRACKSBOMBING", "Marine Barracks Bombing*", side = "USSR", ops = 2, period = "LATE", removed = true,
    event = { country = 27, remove_all_us = true, then_countries = { 24, 25, 26, 27, 28, 29, 30, 31, 32, 33 }, then_remove_us = 2 } }
Card { 89, "SOVIETSSHOOTDOWNKAL007", "Soviets Shoot Down KAL-007*", side = "US", ops = 4, period = "LATE", removed = true,
    event = { defcon_degrade = 1, us_vp = 2, ops_condition_country = 47, ops = 4 } }
Card { 90, "GLASNOST", "Glasnost*", side = "USSR", ops = 4, period = "LATE", removed = true,
    event = { defcon_improve = 1, ussr_vp = 2, ops_needs_card = 87, ops = 4 } }
Card { 91, "ORTEGAELECTEDINNICARAGUA", "Ortega Elected in Nicaragua*", side = "USSR", ops = 2, period = "LATE", removed = true,
    event = { country = 73, remove_all_us = true, coup_countries = { 70, 71, 74 }, coup_ops = 2 } }
Card { 92, "TERRORISM", "Terrorism", side = "NEUTRAL", ops = 2, period = "LATE", removed = false,
    event = { random_discard_count = 1, boosted_by_card = 82, boosted_discard_count = 2 } }
Card { 93, "IRANCONTRASCANDAL", "Iran-Contra Scandal*", side = "USSR", ops = 2, period = "LATE", removed = true,
    event = { us_realign_die_modifier = -1, lasts = "TURN" } }
Card { 94, "CHERNOBYL", "Chernobyl*", side = "US", ops = 3, period = "LATE", removed = true,
    event = { choose_region = true, lasts = "TURN" } }
Card { 95, "LATINAMERICANDEBTCRISIS", "Latin American Debt Crisis", side = "USSR", ops = 2, period = "LATE", removed = false,
    event = { discard_min_ops = 3, countries = { 77, 78, 79, 80, 81, 82, 83, 84, 85, 86 }, double_countries_count = 2 } }
Card { 96, "TEARDOWNTHISWALL", "Tear Down This Wall*", side = "US", ops = 3, period = "LATE", removed = true,
    event = { cancels_card = 55, country = 16, add_us = 3, ops = 3, region = "EUROPE" } }
Card { 97, "ANEVILEMPIRE", "\"An Evil Empire\"*", side = "US", ops = 3, period = "LATE", removed = true,
    event = { cancels_card = 59, us_vp = 1 } }
Card { 98, "ALDRICHAMESREMIX", "Aldrich Ames Remix*", side = "USSR", ops = 3, period = "LATE", removed = true,
    event = { reveal_hand = "US", discard_pick = 1, lasts = "TURN" } }
Card { 99, "PERSHINGIIDEPLOYED", "Pershing II Deployed*", side = "USSR", ops = 3, period = "LATE", removed = true,
    event = { ussr_vp = 1, region = "WESTERN_EUROPE", remove_us = 1, countries_count = 3 } }
Card { 100, "WARGAMES", "Wargames*", side = "NEUTRAL", ops = 4, period = "LATE", removed = true,
    event = { requires_defcon = 2, opponent_vp = 6 } }
Card { 101, "SOLIDARITY", "Solidarity*", side = "US", ops = 2, period = "LATE", removed = true,
    event = { requires_card = 68, country = 17, add_us = 3 } }
Card { 102, "IRANIRAQWAR", "Iran-Iraq War*", side = "NEUTRAL", ops = 2, period = "LATE", removed = true,
    event = { war_countries = { 29, 30 }, war_roll = 4, war_vp = 2, war_milops = 2 } }

-- Defectors (Early War, in every game)
Card { 103, "DEFECTORS", "Defectors", side = "US", ops = 2, period = "EARLY", removed = false,
    event = { cancels_ussr_headline = true, ussr_ops_us_vp = 1 } }

-- Optional cards (E_ADD_CARDS_OPTIONAL): 104 to 106 Early War, 107 and 108 Mid War, 109 and 110 Late War
Card { 104, "THECAMBRIDGEFIVE", "The Cambridge Five", side = "USSR", ops = 2, period = "EARLY", set = "OPTIONAL", removed = false,
    event = { blocked_period = "LATE" } }
Card { 105, "SPECIALRELATIONSHIP", "Special Relationship", side = "US", ops = 2, period = "EARLY", set = "OPTIONAL", removed = false,
    event = { country = 4, nato_card = 21, nato_add_us = 2, nato_us_vp = 2, neighbour_countries = { 3, 5, 9, 10 }, add_us = 1 } }
Card { 106, "NORAD", "NORAD*", side = "US", ops = 3, period = "EARLY", set = "OPTIONAL", removed = true,
    event = { country = 3, add_us = 1, lasts = "CANCELLED" } }
Card { 107, "CHE", "Che", side = "USSR", ops = 3, period = "MID", set = "OPTIONAL", removed = false,
    event = { coup_ops = 3, coups = 2 } }
Card { 108, "OURMANINTEHRAN", "Our Man in Tehran*", side = "US", ops = 2, period = "MID", set = "OPTIONAL", removed = true,
    event = { requires_us_control_region = "MIDDLE_EAST", top_card_count = 5 } }
Card { 109, "YURIANDSAMANTHA", "Yuri and Samantha*", side = "USSR", ops = 2, period = "LATE", set = "OPTIONAL", removed = true,
    event = { ussr_vp_per_us_coup = 1, lasts = "TURN" } }
Card { 110, "AWACSSALE", "AWACS Sale To Saudis*", side = "US", ops = 3, period = "LATE", set = "OPTIONAL", removed = true,
    event = { country = 33, add_us = 2, blocks_card = 56 } }
