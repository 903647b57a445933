#include "engine/SearchSetup.h"

#include "engine/SearchEngine.h"

namespace morwick::engine {

std::shared_ptr<const SearchSetup> takeSearchSetup(const SearchEngine& engine) {
    auto setup = std::make_shared<SearchSetup>();
    setup->findWhat = engine.findWhat();
    setup->replaceWith = engine.replaceWith();
    setup->settings = engine.patternSettings();
    setup->matchCase = engine.matchCase();
    setup->wholeWords = engine.wholeWords();
    setup->useParams = engine.useParams();
    setup->parameterKeys = engine.parameterKeys();
    setup->counter = engine.params().counter().settings();
    setup->slashReplacement = engine.params().slashReplacement();
    return setup;
}

std::unique_ptr<SearchEngine> engineFor(const SearchSetup& setup) {
    auto engine = std::make_unique<SearchEngine>();
    const PatternSettings& settings = setup.settings;
    engine->setLetterJoker(settings.letterJoker);
    engine->setTextJoker(settings.textJoker);
    engine->setDigitJoker(settings.digitJoker);
    engine->setNumberJoker(settings.numberJoker);
    engine->setVariableStart(settings.variableStart);
    engine->setVariableEnd(settings.variableEnd);
    engine->setUseWildcards(settings.useWildcards);
    engine->setUseVars(settings.useVars);
    engine->setMatchCase(setup.matchCase);
    engine->setWholeWords(setup.wholeWords);
    engine->setUseParams(setup.useParams);
    engine->setParameterKeys(setup.parameterKeys);
    engine->params().syncKeys(engine->parameterKeys());
    engine->params().counter().setSettings(setup.counter);
    engine->params().setSlashReplacement(setup.slashReplacement);
    // Last: the pattern is compiled with the markers and switches above.
    engine->setFindWhat(setup.findWhat);
    engine->setReplaceWith(setup.replaceWith);
    return engine;
}

} // namespace morwick::engine
