#include "engine/SearchSetup.h"

#include "engine/SearchEngine.h"

std::shared_ptr<const TSearchSetup> TakeSearchSetup(const TZbSearchEngine& engine) {
    auto setup = std::make_shared<TSearchSetup>();
    setup->FindWhat = engine.FindWhat();
    setup->ReplaceWith = engine.ReplaceWith();
    setup->Settings = engine.PatternSettings();
    setup->MatchCase = engine.MatchCase();
    setup->WholeWords = engine.WholeWords();
    setup->UseParams = engine.UseParams();
    setup->ParameterKeys = engine.ParameterKeys();
    return setup;
}

std::unique_ptr<TZbSearchEngine> EngineFor(const TSearchSetup& setup) {
    auto engine = std::make_unique<TZbSearchEngine>();
    const TPatternSettings& settings = setup.Settings;
    engine->SetLetterJoker(settings.LetterJoker);
    engine->SetTextJoker(settings.TextJoker);
    engine->SetDigitJoker(settings.DigitJoker);
    engine->SetNumberJoker(settings.NumberJoker);
    engine->SetVariableStart(settings.VariableStart);
    engine->SetVariableEnd(settings.VariableEnd);
    engine->SetUseWildcards(settings.UseWildcards);
    engine->SetUseVars(settings.UseVars);
    engine->SetMatchCase(setup.MatchCase);
    engine->SetWholeWords(setup.WholeWords);
    engine->SetUseParams(setup.UseParams);
    engine->SetParameterKeys(setup.ParameterKeys);
    engine->Params().SyncKeys(engine->ParameterKeys());
    // Last: the pattern is compiled with the markers and switches above.
    engine->SetFindWhat(setup.FindWhat);
    engine->SetReplaceWith(setup.ReplaceWith);
    return engine;
}
