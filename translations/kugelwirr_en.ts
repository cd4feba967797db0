<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en" sourcelanguage="de">
<context>
    <name>Accessibility</name>
    <message>
        <source>senkrecht</source>
        <translation>vertical</translation>
    </message>
    <message>
        <source>waagerecht</source>
        <translation>horizontal</translation>
    </message>
    <message>
        <source>steigende Diagonale</source>
        <translation>rising diagonal</translation>
    </message>
    <message>
        <source>fallende Diagonale</source>
        <translation>falling diagonal</translation>
    </message>
    <message>
        <source>blaue Kugel</source>
        <translation>blue ball</translation>
    </message>
    <message>
        <source>gelbgrüne Kugel</source>
        <translation>yellow-green ball</translation>
    </message>
    <message>
        <source>grüne Kugel</source>
        <translation>green ball</translation>
    </message>
    <message>
        <source>rote Kugel</source>
        <translation>red ball</translation>
    </message>
    <message>
        <source>holzfarbene Kugel</source>
        <translation>wood-coloured ball</translation>
    </message>
    <message>
        <source>der blauen Kugel</source>
        <translation>the blue ball</translation>
    </message>
    <message>
        <source>der gelbgrünen Kugel</source>
        <translation>the yellow-green ball</translation>
    </message>
    <message>
        <source>der grünen Kugel</source>
        <translation>the green ball</translation>
    </message>
    <message>
        <source>der roten Kugel</source>
        <translation>the red ball</translation>
    </message>
    <message>
        <source>der holzfarbenen Kugel</source>
        <translation>the wood-coloured ball</translation>
    </message>
    <message>
        <source>Spalte %1, Zeile %2</source>
        <translation>column %1, row %2</translation>
    </message>
    <message>
        <source>Spielbrett</source>
        <translation>Board</translation>
    </message>
    <message>
        <source>leer</source>
        <translation>empty</translation>
    </message>
    <message>
        <source>, Ziel %1</source>
        <translation>, target of %1</translation>
    </message>
    <message>
        <source>Punkte</source>
        <translation>Score</translation>
    </message>
    <message>
        <source>Leben</source>
        <translation>Lives</translation>
    </message>
    <message>
        <source>Züge %1</source>
        <translation>Moves of %1</translation>
    </message>
    <message>
        <source>Ziel %1: %2</source>
        <translation>Target of %1: %2</translation>
    </message>
    <message>
        <source>Status</source>
        <translation>Status</translation>
    </message>
    <message>
        <source>keine</source>
        <translation>none</translation>
    </message>
    <message>
        <source>Aufgabe</source>
        <translation>Target</translation>
    </message>
    <message>
        <source>Holzbrett mit 25 Mulden</source>
        <translation>Wooden board with 25 hollows</translation>
    </message>
    <message>
        <source>Maus</source>
        <translation>Mouse</translation>
    </message>
    <message>
        <source>nach oben</source>
        <translation>up</translation>
    </message>
    <message>
        <source>nach links unten</source>
        <translation>down and left</translation>
    </message>
    <message>
        <source>nach links</source>
        <translation>left</translation>
    </message>
    <message>
        <source>nach links oben</source>
        <translation>up and left</translation>
    </message>
    <message>
        <source>nach unten</source>
        <translation>down</translation>
    </message>
    <message>
        <source>nach rechts unten</source>
        <translation>down and right</translation>
    </message>
    <message>
        <source>nach rechts</source>
        <translation>right</translation>
    </message>
    <message>
        <source>nach rechts oben</source>
        <translation>up and right</translation>
    </message>
    <message>
        <source>Linke Taste: %1</source>
        <translation>Left button: %1</translation>
    </message>
    <message>
        <source>Rechte Taste: %1</source>
        <translation>Right button: %1</translation>
    </message>
</context>
<context>
    <name>Analyse</name>
    <message>
        <source>Aufruf:
  kugelwirr-analyse --puzzles N [--seed S]
      legt N Rätsel so aus wie das Spiel (Zufallsgenerator mit Startwert S, sonst 1) und
      zählt, wie viele lösbar sind, wie lang die kürzesten Lösungen sind und wie lange
      das Lösen je Rätsel dauert.
  kugelwirr-analyse --board TEXT
      löst die Stellung TEXT (&quot;-&quot; liest sie von der Standardeingabe) und gibt die Züge aus.

Stellung: zehn Zeilen zu je fünf Zeichen, getrennt durch Zeilenwechsel oder &apos;/&apos;. Die ersten
fünf Zeilen zeigen die Kugeln (1 bis 5, &apos;.&apos; für eine leere Mulde), die nächsten fünf die
Ziele der Kugeln 1 bis 5. Eine elfte Zeile &quot;budgets 8 8 8 8 8&quot; setzt die übrigen Züge der
Kugeln 1 bis 5 (sonst je 8). Beispiel:
  kugelwirr-analyse --board &apos;1..../.2.../..3../...4./....5/1..../.2.../..3../...4./...5.&apos;

Mulden werden als (Spalte,Zeile) angegeben, beide 0..4, von links oben gezählt; &quot;links&quot; und
&quot;rechts&quot; sind die Maustasten.
</source>
        <translation>Usage:
  kugelwirr-analyse --puzzles N [--seed S]
      lays out N puzzles the way the game does (random generator with seed S, otherwise 1)
      and counts how many can be solved, how long the shortest solutions are and how long
      solving takes per puzzle.
  kugelwirr-analyse --board TEXT
      solves the position TEXT (&quot;-&quot; reads it from standard input) and prints the moves.

Position: ten lines of five characters each, separated by line breaks or &apos;/&apos;. The first
five lines show the balls (1 to 5, &apos;.&apos; for an empty hollow), the next five the targets
of balls 1 to 5. An eleventh line &quot;budgets 8 8 8 8 8&quot; sets the moves left to balls 1 to 5
(otherwise 8 each). Example:
  kugelwirr-analyse --board &apos;1..../.2.../..3../...4./....5/1..../.2.../..3../...4./...5.&apos;

Hollows are given as (column,row), both 0..4, counted from the top left; &quot;left&quot; and
&quot;right&quot; are the mouse buttons.
</translation>
    </message>
    <message>
        <source>Rätsel: %1 (Startwert %2)</source>
        <translation>Puzzles: %1 (seed %2)</translation>
    </message>
    <message>
        <source>Lösbar: %1 (%2)</source>
        <translation>Solvable: %1 (%2)</translation>
    </message>
    <message>
        <source>Unlösbar: %1 (%2)</source>
        <translation>Unsolvable: %1 (%2)</translation>
    </message>
    <message>
        <source>, etwa jedes %1. Rätsel</source>
        <translation>, about one puzzle in %1</translation>
    </message>
    <message>
        <source>  davon Ziel zu weit, auch allein auf dem Brett: %1 (%2)</source>
        <translation>  of them a target too far, even alone on the board: %1 (%2)</translation>
    </message>
    <message>
        <source>  davon nur durch andere Kugeln versperrt: %1 (%2)</source>
        <translation>  of them only blocked by other balls: %1 (%2)</translation>
    </message>
    <message>
        <source>Untersuchte Stellungen je Rätsel: %1</source>
        <translation>Positions examined per puzzle: %1</translation>
    </message>
    <message>
        <source>Zeit zum Lösen: %1 s, %2 µs je Rätsel</source>
        <translation>Time to solve: %1 s, %2 µs per puzzle</translation>
    </message>
    <message>
        <source>Laufzeit insgesamt: %1 s</source>
        <translation>Total running time: %1 s</translation>
    </message>
    <message>
        <source>Kürzeste Lösung: %1 Züge</source>
        <translation>Shortest solution: %1 moves</translation>
    </message>
    <message>
        <source>Kugel %1: %2 %3 -&gt; %4</source>
        <translation>Ball %1: %2 %3 -&gt; %4</translation>
    </message>
    <message>
        <source>Punkte: %1</source>
        <translation>Points: %1</translation>
    </message>
    <message>
        <source>Kürzeste Lösungen (Züge: Rätsel, Anteil an den lösbaren):</source>
        <translation>Shortest solutions (moves: puzzles, share of the solvable ones):</translation>
    </message>
    <message>
        <source>Keine Lösung: diese Stellung lässt sich mit den übrigen Zügen nicht lösen (ein Ziel ist auch allein auf dem Brett zu weit).</source>
        <translation>No solution: this position cannot be solved with the moves left (a target is too far even alone on the board).</translation>
    </message>
    <message>
        <source>Keine Lösung: diese Stellung lässt sich mit den übrigen Zügen nicht lösen (die Kugeln versperren einander).</source>
        <translation>No solution: this position cannot be solved with the moves left (the balls block each other).</translation>
    </message>
    <message>
        <source>Schon gelöst: alle Kugeln liegen auf ihren Zielen.</source>
        <translation>Already solved: all balls lie on their targets.</translation>
    </message>
    <message>
        <source>Kürzeste Lösung: 1 Zug</source>
        <translation>Shortest solution: 1 move</translation>
    </message>
    <message>
        <source>links</source>
        <translation>left</translation>
    </message>
    <message>
        <source>rechts</source>
        <translation>right</translation>
    </message>
    <message>
        <source>Übrige Züge:</source>
        <translation>Moves left:</translation>
    </message>
</context>
<context>
    <name>Application</name>
    <message>
        <source>Unbekannter Fehler</source>
        <translation>Unknown error</translation>
    </message>
</context>
<context>
    <name>Dialogs</name>
    <message>
        <source>Bestätigung</source>
        <translation>Confirmation</translation>
    </message>
    <message>
        <source>Information</source>
        <translation>Information</translation>
    </message>
    <message>
        <source>Fehler</source>
        <translation>Error</translation>
    </message>
    <message>
        <source>&amp;Ja</source>
        <translation>&amp;Yes</translation>
    </message>
    <message>
        <source>&amp;Nein</source>
        <translation>&amp;No</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Abbrechen</source>
        <translation>Cancel</translation>
    </message>
</context>
<context>
    <name>FileError</name>
    <message>
        <source>Datei nicht gefunden</source>
        <translation>File not found</translation>
    </message>
    <message>
        <source>Dateizugriff verweigert</source>
        <translation>File access denied</translation>
    </message>
    <message>
        <source>Zu wenig Speicherplatz</source>
        <translation>Not enough disk space</translation>
    </message>
    <message>
        <source>E/A-Fehler %1</source>
        <translation>I/O error %1</translation>
    </message>
    <message>
        <source>Versuch hinter dem Dateiende zu lesen</source>
        <translation>Read beyond end of file</translation>
    </message>
</context>
<context>
    <name>Form1</name>
    <message>
        <source>Ein Logikspiel mit verborgenen Achsen</source>
        <translation>A logic puzzle with hidden axes</translation>
    </message>
    <message>
        <source>Züge</source>
        <translation>Moves</translation>
    </message>
    <message>
        <source>Status:</source>
        <translation>Status:</translation>
    </message>
    <message>
        <source>Punkte:</source>
        <translation>Score:</translation>
    </message>
    <message>
        <source>Leben:</source>
        <translation>Lives:</translation>
    </message>
    <message>
        <source>Aufgabe:</source>
        <translation>Target:</translation>
    </message>
    <message>
        <source>Maustasten-Belegungen:</source>
        <translation>Mouse buttons:</translation>
    </message>
    <message>
        <source>links</source>
        <translation>left</translation>
    </message>
    <message>
        <source>rechts</source>
        <translation>right</translation>
    </message>
</context>
<context>
    <name>Game</name>
    <message>
        <source>Neues Spiel?</source>
        <translation>New game?</translation>
    </message>
    <message>
        <source>Wenn Sie ein neues Rätsel möchten, verlieren Sie ein Leben. Fortfahren?</source>
        <translation>If you want a new puzzle, you lose a life. Continue?</translation>
    </message>
    <message>
        <source>Diese Runde haben Sie leider verloren. Aber Sie haben noch einen Versuch.</source>
        <translation>Sorry, you have lost this round. But you still have one try left.</translation>
    </message>
    <message>
        <source>Diese Runde haben Sie leider verloren. Aber Sie haben noch %1 Versuche.</source>
        <translation>Sorry, you have lost this round. But you still have %1 tries left.</translation>
    </message>
    <message>
        <source>Leider haben Sie dieses Spiel verloren. Sie haben insgesamt %1 Punkte erspielt.</source>
        <translation>Sorry, you have lost this game. You scored %1 points in all.</translation>
    </message>
</context>
<context>
    <name>HelpViewer</name>
    <message>
        <source>Kugelwirr – Hilfe</source>
        <translation>Kugelwirr – Help</translation>
    </message>
    <message>
        <source>Es ist keine Hilfedatei angegeben.</source>
        <translation>No help file is given.</translation>
    </message>
    <message>
        <source>„%1“ ist kein gültiger Name einer Hilfedatei.</source>
        <translation>“%1” is not a valid name of a help file.</translation>
    </message>
    <message>
        <source>Die Hilfedatei „%1“ wurde nicht gefunden. Gesucht wurde in:&lt;br&gt;%2</source>
        <translation>The help file “%1” was not found. Searched in:&lt;br&gt;%2</translation>
    </message>
    <message>
        <source>Die Hilfedatei „%1“ konnte nicht gelesen werden.</source>
        <translation>The help file “%1” could not be read.</translation>
    </message>
</context>
<context>
    <name>Highscore</name>
    <message>
        <source>&quot;%1&quot; übernehmen?</source>
        <translation>Accept &quot;%1&quot;?</translation>
    </message>
    <message>
        <source>Highscoreeintrag</source>
        <translation>Highscore entry</translation>
    </message>
    <message>
        <source>Bitte Name angeben</source>
        <translation>Please enter your name</translation>
    </message>
    <message>
        <source>Dieser Browser erlaubt keine Speicherung: Highscore-Ergebnisse können nicht dauerhaft behalten werden.</source>
        <translation>This browser allows no storage: highscore results cannot be kept for good.</translation>
    </message>
</context>
<context>
    <name>Input</name>
    <message>
        <source>Erwartet werden fünf Zeilen zu je fünf Zeichen.</source>
        <translation>Five lines of five characters each are expected.</translation>
    </message>
    <message>
        <source>Zeile &quot;%1&quot; hat nicht genau fünf Zeichen.</source>
        <translation>Line &quot;%1&quot; does not have exactly five characters.</translation>
    </message>
    <message>
        <source>Unerwartetes Zeichen &apos;%1&apos; in Zeile &quot;%2&quot; (erlaubt sind 1 bis %3 und &apos;.&apos;).</source>
        <translation>Unexpected character &apos;%1&apos; in line &quot;%2&quot; (1 to %3 and &apos;.&apos; are allowed).</translation>
    </message>
    <message>
        <source>Eine Mulde hält die Zahl %1, erlaubt sind 1 bis 5 und leer.</source>
        <translation>A hollow holds the number %1; 1 to 5 and empty are allowed.</translation>
    </message>
    <message>
        <source>Kugel %1 kommt zweimal vor.</source>
        <translation>Ball %1 occurs twice.</translation>
    </message>
    <message>
        <source>Ziel %1 kommt zweimal vor.</source>
        <translation>Target %1 occurs twice.</translation>
    </message>
    <message>
        <source>Kugel %1 fehlt.</source>
        <translation>Ball %1 is missing.</translation>
    </message>
    <message>
        <source>Ziel %1 fehlt.</source>
        <translation>Target %1 is missing.</translation>
    </message>
    <message>
        <source>Die Zugzahl von Kugel %1 liegt nicht in 0..%2.</source>
        <translation>The number of moves of ball %1 is not within 0..%2.</translation>
    </message>
    <message>
        <source>Die elfte Zeile muss mit &quot;budgets&quot; beginnen.</source>
        <translation>The eleventh line must begin with &quot;budgets&quot;.</translation>
    </message>
    <message>
        <source>Nach &quot;budgets&quot; werden fünf Zahlen erwartet.</source>
        <translation>Five numbers are expected after &quot;budgets&quot;.</translation>
    </message>
    <message>
        <source>Nach &quot;budgets&quot; werden genau fünf Zahlen erwartet.</source>
        <translation>Exactly five numbers are expected after &quot;budgets&quot;.</translation>
    </message>
    <message>
        <source>Erwartet werden zehn Zeilen zu je fünf Zeichen: fünf mit den Kugeln, dann fünf mit den Zielen.</source>
        <translation>Ten lines of five characters each are expected: five with the balls, then five with the targets.</translation>
    </message>
    <message>
        <source>%1 erwartet eine ganze Zahl ab %2, nicht &quot;%3&quot;.</source>
        <translation>%1 expects a whole number from %2, not &quot;%3&quot;.</translation>
    </message>
    <message>
        <source>Unbekannte oder unvollständige Angabe &quot;%1&quot;.</source>
        <translation>Unknown or incomplete option &quot;%1&quot;.</translation>
    </message>
    <message>
        <source>Bitte genau eine der Angaben --puzzles oder --board machen.</source>
        <translation>Please give exactly one of the options --puzzles and --board.</translation>
    </message>
</context>
<context>
    <name>Page</name>
    <message>
        <source>Kugelwirr wurde beendet.</source>
        <translation>Kugelwirr has ended.</translation>
    </message>
    <message>
        <source>Kugelwirr neu starten</source>
        <translation>Start Kugelwirr again</translation>
    </message>
</context>
<context>
    <name>ScreenCheck</name>
    <message>
        <source>Dieses Programm benötigt zur Ausführung eine Bildschirmauflösung von mindestens 800 x 600 Pixel. Bitte ändern Sie zuvor die entsprechenden Einstellungen in der Systemsteuerung.</source>
        <translation>This program needs a screen resolution of at least 800 x 600 pixels. Please change the display settings first.</translation>
    </message>
</context>
<context>
    <name>TForm1</name>
    <message>
        <source>&amp;Spiel</source>
        <translation>&amp;Game</translation>
    </message>
    <message>
        <source>&amp;Neu</source>
        <translation>&amp;New</translation>
    </message>
    <message>
        <source>&amp;Highscore anzeigen</source>
        <translation>Show &amp;highscores</translation>
    </message>
    <message>
        <source>&amp;Neues Rätsel</source>
        <translation>New &amp;puzzle</translation>
    </message>
    <message>
        <source>&amp;Beenden</source>
        <translation>E&amp;xit</translation>
    </message>
    <message>
        <source>&amp;Optionen</source>
        <translation>&amp;Options</translation>
    </message>
    <message>
        <source>Soundeffekte</source>
        <translation>Sound effects</translation>
    </message>
    <message>
        <source>Zug &amp;zurücknehmen</source>
        <translation>&amp;Undo move</translation>
    </message>
    <message>
        <source>&amp;Hilfe</source>
        <translation>&amp;Help</translation>
    </message>
    <message>
        <source>&amp;Programminfo</source>
        <translation>&amp;About</translation>
    </message>
    <message>
        <source>Programm beenden?</source>
        <translation>Quit the program?</translation>
    </message>
    <message>
        <source>Zug nicht möglich</source>
        <translation>Move not possible</translation>
    </message>
    <message>
        <source>Zug ausgeführt</source>
        <translation>Move made</translation>
    </message>
    <message>
        <source>Gut!</source>
        <translation>Good!</translation>
    </message>
    <message>
        <source>Strg+Z</source>
        <translation>Ctrl+Z</translation>
    </message>
    <message>
        <source>Highscore &amp;speichern…</source>
        <translation>&amp;Save highscores…</translation>
    </message>
    <message>
        <source>Highscore &amp;laden…</source>
        <translation>&amp;Load highscores…</translation>
    </message>
    <message>
        <source>Die Datei enthält diese Highscore-Tabelle:</source>
        <translation>The file holds this highscore table:</translation>
    </message>
    <message>
        <source>Soll sie die Highscore-Tabelle dieses Browsers ersetzen?</source>
        <translation>Replace this browser&apos;s highscore table with it?</translation>
    </message>
</context>
<context>
    <name>TForm2</name>
    <message>
        <source>Programminfo</source>
        <translation>About Kugelwirr</translation>
    </message>
</context>
<context>
    <name>TForm5</name>
    <message>
        <source>Schließen</source>
        <translation>Close</translation>
    </message>
    <message>
        <source>Die Cracks:</source>
        <translation>Best Scores:</translation>
    </message>
    <message>
        <source>Platz %1</source>
        <translation>Place %1</translation>
    </message>
    <message>
        <source>%1 Punkte</source>
        <translation>%1 points</translation>
    </message>
</context>
</TS>
