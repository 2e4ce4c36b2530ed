<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de_DE">
<context>
    <name>AccessLbl</name>
    <message>
        <location filename="Texts.cpp" line="67"/>
        <source>Entry for %1 of line %2</source>
        <translation>Eingabe für %1 der Linie %2</translation>
    </message>
    <message>
        <location filename="Texts.cpp" line="68"/>
        <source>Traverse</source>
        <translation>Polygonzug</translation>
    </message>
    <message>
        <location filename="Texts.cpp" line="69"/>
        <source>Line %1</source>
        <translation>Linie %1</translation>
    </message>
    <message>
        <source>Area in square feet</source>
        <translation>Fläche in Quadratfuß</translation>
    </message>
    <message>
        <source>Outline of %1 calls, misclosure %2</source>
        <translation>Umriss aus %1 Kursen, Abschlussfehler %2</translation>
    </message>
    <message>
        <source>Outline of 1 call, misclosure %1</source>
        <translation>Umriss aus 1 Kurs, Abschlussfehler %1</translation>
    </message>
    <message>
        <source>Area the deed states</source>
        <translation>Fläche laut Urkunde</translation>
    </message>
    <message>
        <source>What the paste took</source>
        <translation>Was das Einfügen übernahm</translation>
    </message>
    <message>
        <source>Line %1, tie call</source>
        <translation>Zeile %1, Anschlusskurs</translation>
    </message>
    <message>
        <source>%1, curve on line %2</source>
        <translation>%1, Bogen in Zeile %2</translation>
    </message>
    <message>
        <source>%1, curve on line %2, tie call</source>
        <translation>%1, Bogen in Zeile %2, Anschlusskurs</translation>
    </message>
    <message>
        <source>Description</source>
        <translation>Beschreibung</translation>
    </message>
    <message>
        <source>Menus</source>
        <translation>Menüs</translation>
    </message>
    <message>
        <source>Line %1, not read: %2, &quot;%3&quot;</source>
        <translation>Linie %1, nicht gelesen: %2, „%3“</translation>
    </message>
    <message>
        <source>Scanned page %1 of %2</source>
        <translation>Gescannte Seite %1 von %2</translation>
    </message>
</context>
<context>
    <name>CaptionLbl</name>
    <message>
        <location filename="Texts.cpp" line="53"/>
        <source>Lotwright</source>
        <translation>Lotwright</translation>
    </message>
    <message>
        <location filename="Texts.cpp" line="54"/>
        <source>Automatically &amp;close shape</source>
        <translation>Umriss automatisch &amp;schließen</translation>
    </message>
    <message>
        <location filename="Texts.cpp" line="55"/>
        <source>Property area:</source>
        <translation>Fläche:</translation>
    </message>
    <message>
        <location filename="Texts.cpp" line="56"/>
        <source>&amp;Apply</source>
        <translation>&amp;Anwenden</translation>
    </message>
    <message>
        <location filename="Texts.cpp" line="57"/>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <location filename="Texts.cpp" line="58"/>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
    <message>
        <location filename="Texts.cpp" line="59"/>
        <source> acres</source>
        <translation> Acres</translation>
    </message>
    <message>
        <location filename="Texts.cpp" line="60"/>
        <source>Help</source>
        <translation>Hilfe</translation>
    </message>
    <message>
        <location filename="Texts.cpp" line="61"/>
        <source>Accept the entry</source>
        <translation>Eingabe übernehmen</translation>
    </message>
    <message>
        <location filename="Texts.cpp" line="62"/>
        <source>Discard the entry</source>
        <translation>Eingabe verwerfen</translation>
    </message>
    <message>
        <location filename="Texts.cpp" line="63"/>
        <source>Lotwright Help</source>
        <translation>Lotwright-Hilfe</translation>
    </message>
    <message>
        <location filename="Texts.cpp" line="64"/>
        <source>Draws the outline of a land parcel, typed as the bearings and distances of its boundary lines, into the drawing of the running Plandra.</source>
        <translation>Zeichnet den Umriss eines Flurstücks, eingegeben als Richtungen und Strecken seiner Grenzlinien, in die Zeichnung des laufenden Plandra.</translation>
    </message>
    <message>
        <source>Closure:</source>
        <translation>Abschluss:</translation>
    </message>
    <message>
        <source>closes</source>
        <translation>schließt</translation>
    </message>
    <message>
        <source>—</source>
        <translation>—</translation>
    </message>
    <message>
        <source>%1 ft</source>
        <translation>%1 ft</translation>
    </message>
    <message>
        <source>1:%1</source>
        <translation>1:%1</translation>
    </message>
    <message>
        <source>%1 sq ft</source>
        <translation>%1 ft²</translation>
    </message>
    <message>
        <source>%1 (adjusted, %2)</source>
        <translation>%1 (ausgeglichen, %2)</translation>
    </message>
    <message>
        <source>compass rule</source>
        <translation>Kompassregel</translation>
    </message>
    <message>
        <source>transit rule</source>
        <translation>Transitregel</translation>
    </message>
    <message>
        <source>Paste calls</source>
        <translation>Kurse einfügen</translation>
    </message>
    <message>
        <source>Copy calls</source>
        <translation>Kurse kopieren</translation>
    </message>
    <message>
        <source>Insert row</source>
        <translation>Zeile einfügen</translation>
    </message>
    <message>
        <source>Delete row</source>
        <translation>Zeile löschen</translation>
    </message>
    <message>
        <source>Open call list...</source>
        <translation>Kursliste öffnen …</translation>
    </message>
    <message>
        <source>Save call list...</source>
        <translation>Kursliste speichern …</translation>
    </message>
    <message>
        <source>Open last call list</source>
        <translation>Letzte Kursliste öffnen</translation>
    </message>
    <message>
        <source>Call lists (*.calls)</source>
        <translation>Kurslisten (*.calls)</translation>
    </message>
    <message>
        <source>Call lists and scans (*.calls *.png *.tif *.tiff *.jpg *.jpeg *.pdf)</source>
        <translation>Kurslisten und Scans (*.calls *.png *.tif *.tiff *.jpg *.jpeg *.pdf)</translation>
    </message>
    <message>
        <source>Reading the scan: %1%</source>
        <translation>Der Scan wird gelesen: %1 %</translation>
    </message>
    <message>
        <source>Scan: %1</source>
        <translation>Vorlage: %1</translation>
    </message>
    <message>
        <source>Doubtful words: confirm each as the scan shows it, or mend it</source>
        <translation>Zweifelhafte Wörter: jedes bestätigen, wie der Scan es zeigt, oder berichtigen</translation>
    </message>
    <message>
        <source>No word that could change a call is in doubt.</source>
        <translation>Kein Wort, das einen Kurs ändern könnte, ist zweifelhaft.</translation>
    </message>
    <message>
        <source>Repaired where the scan reads one way only:</source>
        <translation>Berichtigt, wo der Scan nur eine Lesart zulässt:</translation>
    </message>
    <message>
        <source>&quot;%1&quot;, page %2, line %3: recognized with %4% confidence</source>
        <translation>„%1“, Seite %2, Zeile %3: mit %4 % Sicherheit erkannt</translation>
    </message>
    <message>
        <source>&amp;Confirm</source>
        <translation>&amp;Bestätigen</translation>
    </message>
    <message>
        <source>Page %1 of %2</source>
        <translation>Seite %1 von %2</translation>
    </message>
    <message>
        <source>&amp;File</source>
        <translation>&amp;Datei</translation>
    </message>
    <message>
        <source>&amp;Edit</source>
        <translation>&amp;Bearbeiten</translation>
    </message>
    <message>
        <source>&amp;New</source>
        <translation>&amp;Neu</translation>
    </message>
    <message>
        <source>&amp;Undo</source>
        <translation>&amp;Rückgängig</translation>
    </message>
    <message>
        <source>&amp;Redo</source>
        <translation>&amp;Wiederholen</translation>
    </message>
    <message>
        <source>&amp;Undo %1</source>
        <translation>&amp;Rückgängig: %1</translation>
    </message>
    <message>
        <source>&amp;Redo %1</source>
        <translation>&amp;Wiederholen: %1</translation>
    </message>
    <message>
        <source>Paste</source>
        <translation>Einfügen</translation>
    </message>
    <message>
        <source>Entry</source>
        <translation>Eingabe</translation>
    </message>
    <message>
        <source>Clear</source>
        <translation>Leeren</translation>
    </message>
    <message>
        <source>Line Kind</source>
        <translation>Linienart</translation>
    </message>
    <message>
        <source>Insert Row</source>
        <translation>Zeile einfügen</translation>
    </message>
    <message>
        <source>Delete Row</source>
        <translation>Zeile löschen</translation>
    </message>
    <message>
        <source>Open</source>
        <translation>Öffnen</translation>
    </message>
    <message>
        <source>New</source>
        <translation>Neu</translation>
    </message>
    <message>
        <source>Description Edit</source>
        <translation>Beschreibung bearbeiten</translation>
    </message>
    <message>
        <source>Word Confirmed</source>
        <translation>Wort bestätigt</translation>
    </message>
    <message>
        <source>line %1</source>
        <translation>Linie %1</translation>
    </message>
    <message>
        <source>tie %1</source>
        <translation>Anschluss %1</translation>
    </message>
    <message>
        <source>curve, line %1</source>
        <translation>Bogen, Linie %1</translation>
    </message>
    <message>
        <source>stated area</source>
        <translation>angegebene Fläche</translation>
    </message>
    <message>
        <source>left out</source>
        <translation>ausgelassen</translation>
    </message>
    <message>
        <source>record call, beside line %1</source>
        <translation>Urkundenkurs, neben Linie %1</translation>
    </message>
    <message>
        <source>not read: %1</source>
        <translation>nicht gelesen: %1</translation>
    </message>
    <message>
        <source>Not read:</source>
        <translation>Nicht gelesen:</translation>
    </message>
    <message>
        <source>Next clause not read</source>
        <translation>Nächster nicht gelesener Satzteil</translation>
    </message>
    <message>
        <source>Previous clause not read</source>
        <translation>Vorheriger nicht gelesener Satzteil</translation>
    </message>

    <message>
        <source>Not read: %1
&quot;%2&quot;</source>
        <translation>Nicht gelesen: %1
„%2“</translation>
    </message>
    <message>
        <source>%1 clauses not read</source>
        <translation>%1 Satzteile nicht gelesen</translation>
    </message>
    <message>
        <source>1 clause not read</source>
        <translation>1 Satzteil nicht gelesen</translation>
    </message>
    <message>
        <source>line %1 incomplete</source>
        <translation>Zeile %1 unvollständig</translation>
    </message>
    <message>
        <source>POB</source>
        <translation>AP</translation>
    </message>
    <message>
        <source>Find in the help</source>
        <translation>In der Hilfe suchen</translation>
    </message>
    <message>
        <source>%1 acres</source>
        <translation>%1 Acres</translation>
    </message>
    <message>
        <source>%1 acre</source>
        <translation>%1 Acre</translation>
    </message>
    <message>
        <source>%1 square feet</source>
        <translation>%1 Quadratfuß</translation>
    </message>
    <message>
        <source>deed %1</source>
        <translation>Urkunde %1</translation>
    </message>
    <message>
        <source>deed %1, computed %2, %3 %</source>
        <translation>Urkunde %1, berechnet %2, %3 %</translation>
    </message>
    <message>
        <source>1 call</source>
        <translation>1 Kurs</translation>
    </message>
    <message>
        <source>%1 calls</source>
        <translation>%1 Kurse</translation>
    </message>
    <message>
        <source>1 record call left out</source>
        <translation>1 Urkundenkurs ausgelassen</translation>
    </message>
    <message>
        <source>%1 record calls left out</source>
        <translation>%1 Urkundenkurse ausgelassen</translation>
    </message>
    <message>
        <source>stated area %1</source>
        <translation>angegebene Fläche %1</translation>
    </message>
    <message>
        <source>%1 (%2)</source>
        <translation>%1 (%2)</translation>
    </message>
    <message>
        <source>&amp;Unit:</source>
        <translation>&amp;Einheit:</translation>
    </message>
    <message>
        <source>Vara in inches:</source>
        <translation>Vara in Zoll:</translation>
    </message>
    <message>
        <source>&amp;Directions:</source>
        <translation>&amp;Richtungen:</translation>
    </message>
    <message>
        <source>Bearings</source>
        <translation>Quadranten</translation>
    </message>
    <message>
        <source>Azimuths from north</source>
        <translation>Azimute von Nord</translation>
    </message>
    <message>
        <source>Azimuths from south</source>
        <translation>Azimute von Süd</translation>
    </message>
    <message>
        <source>Azimuth N</source>
        <translation>Azimut N</translation>
    </message>
    <message>
        <source>Azimuth S</source>
        <translation>Azimut S</translation>
    </message>
    <message>
        <source>Dist. (%1)</source>
        <translation>Str. (%1)</translation>
    </message>
    <message>
        <source>%1 ha</source>
        <translation>%1 ha</translation>
    </message>
    <message>
        <source>%1 m²</source>
        <translation>%1 m²</translation>
    </message>
    <message>
        <source>%1 %2</source>
        <translation>%1 %2</translation>
    </message>
    <message>
        <source>%1 acres, %2 sq ft; %3 ha, %4 m²</source>
        <translation>%1 Acres, %2 Quadratfuß; %3 ha, %4 m²</translation>
    </message>
    <message>
        <source>feet</source>
        <translation>Fuß</translation>
    </message>
    <message>
        <source>US survey feet</source>
        <translation>US-Vermessungsfuß</translation>
    </message>
    <message>
        <source>chains</source>
        <translation>Ketten (chains)</translation>
    </message>
    <message>
        <source>links</source>
        <translation>Glieder (links)</translation>
    </message>
    <message>
        <source>rods, poles, perches</source>
        <translation>Ruten (rods)</translation>
    </message>
    <message>
        <source>yards</source>
        <translation>Yards</translation>
    </message>
    <message>
        <source>Texas varas</source>
        <translation>Texas-Varas</translation>
    </message>
    <message>
        <source>California varas</source>
        <translation>Kalifornien-Varas</translation>
    </message>
    <message>
        <source>varas of a set length</source>
        <translation>Varas eigener Länge</translation>
    </message>
    <message>
        <source>metres</source>
        <translation>Meter</translation>
    </message>
    <message>
        <source>1 tie call</source>
        <translation>1 Anschlusskurs</translation>
    </message>
    <message>
        <source>%1 tie calls</source>
        <translation>%1 Anschlusskurse</translation>
    </message>
    <message>
        <source>Make tie call</source>
        <translation>Zum Anschlusskurs machen</translation>
    </message>
    <message>
        <source>Make boundary call</source>
        <translation>Zum Grenzkurs machen</translation>
    </message>
    <message>
        <source>T%1</source>
        <translation>A%1</translation>
    </message>
    <message>
        <source>Plat sheet</source>
        <translation>Lageplan</translation>
    </message>
    <message>
        <source>Plat of survey</source>
        <translation>Lageplan der Vermessung</translation>
    </message>
    <message>
        <source>Name on the plat</source>
        <translation>Name auf dem Lageplan</translation>
    </message>
    <message>
        <source>Area: %1</source>
        <translation>Fläche: %1</translation>
    </message>
    <message>
        <source>Closure: %1</source>
        <translation>Schlussfehler: %1</translation>
    </message>
    <message>
        <source>Unit: %1</source>
        <translation>Einheit: %1</translation>
    </message>
    <message>
        <source>Date: %1</source>
        <translation>Datum: %1</translation>
    </message>
    <message>
        <source>Scale: %1</source>
        <translation>Maßstab: %1</translation>
    </message>
    <message>
        <source>1 in = %1 ft</source>
        <translation>1 Zoll = %1 Fuß</translation>
    </message>
    <message>
        <source>%1 m</source>
        <translation>%1 m</translation>
    </message>
    <message>
        <source>N</source>
        <translation>N</translation>
    </message>
    <message>
        <source>P.O.B.</source>
        <translation>A.P.</translation>
    </message>
    <message>
        <source>P.O.C.</source>
        <translation>B.P.</translation>
    </message>
    <message>
        <source>LINE TABLE</source>
        <translation>LINIENTABELLE</translation>
    </message>
    <message>
        <source>CURVE TABLE</source>
        <translation>BOGENTABELLE</translation>
    </message>
    <message>
        <source>Line</source>
        <translation>Linie</translation>
    </message>
    <message>
        <source>Bearing</source>
        <translation>Richtung</translation>
    </message>
    <message>
        <source>Azimuth</source>
        <translation>Azimut</translation>
    </message>
    <message>
        <source>Distance</source>
        <translation>Strecke</translation>
    </message>
    <message>
        <source>Curve</source>
        <translation>Bogen</translation>
    </message>
    <message>
        <source>Radius</source>
        <translation>Radius</translation>
    </message>
    <message>
        <source>Delta</source>
        <translation>Zentriwinkel</translation>
    </message>
    <message>
        <source>Length</source>
        <translation>Bogenlänge</translation>
    </message>
    <message>
        <source>Chord bearing</source>
        <translation>Sehnenrichtung</translation>
    </message>
    <message>
        <source>Chord</source>
        <translation>Sehne</translation>
    </message>
    <message>
        <source>C</source>
        <translation>C</translation>
    </message>
    <message>
        <source>L</source>
        <translation>L</translation>
    </message>
    <message>
        <source>R</source>
        <translation>R</translation>
    </message>
    <message>
        <source>RB</source>
        <translation>RB</translation>
    </message>
    <message>
        <source>Side</source>
        <translation>L/R</translation>
    </message>
    <message>
        <source>Arc</source>
        <translation>Bogen</translation>
    </message>
    <message>
        <source>Ch.</source>
        <translation>Se.</translation>
    </message>
    <message>
        <source>Ch. brg.</source>
        <translation>Sehnenr.</translation>
    </message>
    <message>
        <source>Side of the curve (L or R)</source>
        <translation>Seite des Bogens (L links, R rechts)</translation>
    </message>
    <message>
        <source>Delta (central angle)</source>
        <translation>Delta (Zentriwinkel)</translation>
    </message>
    <message>
        <source>Arc length</source>
        <translation>Bogenlänge</translation>
    </message>
    <message>
        <source>Chord length</source>
        <translation>Sehnenlänge</translation>
    </message>
    <message>
        <source>Chord bearing (RB: to the centre; empty: tangent)</source>
        <translation>Sehnenrichtung (RB: zum Mittelpunkt; leer: tangential)</translation>
    </message>
    <message>
        <source>%1: %2, closure %3</source>
        <translation>%1: %2, Schlussfehler %3</translation>
    </message>
    <message>
        <source>Net area of the outlines drawn: %1</source>
        <translation>Nettofläche der gezeichneten Umringe: %1</translation>
    </message>
    <message>
        <source>%1 outlines</source>
        <translation>%1 Umringe</translation>
    </message>
</context>
<context>
    <name>DirLbl</name>
    <message>
        <location filename="Texts.cpp" line="46"/>
        <source>N</source>
        <translation>N</translation>
    </message>
    <message>
        <location filename="Texts.cpp" line="47"/>
        <source>S</source>
        <translation>S</translation>
    </message>
    <message>
        <location filename="Texts.cpp" line="48"/>
        <source>E</source>
        <translation>E</translation>
    </message>
    <message>
        <location filename="Texts.cpp" line="49"/>
        <source>W</source>
        <translation>W</translation>
    </message>
</context>
<context>
    <name>GridLbl</name>
    <message>
        <location filename="Texts.cpp" line="39"/>
        <source>Line</source>
        <translation>Linie</translation>
    </message>
    <message>
        <location filename="Texts.cpp" line="39"/>
        <source>N/S</source>
        <translation>N/S</translation>
    </message>
    <message>
        <location filename="Texts.cpp" line="40"/>
        <source>Degrees</source>
        <translation>Grad</translation>
    </message>
    <message>
        <location filename="Texts.cpp" line="40"/>
        <source>Minutes</source>
        <translation>Min.</translation>
    </message>
    <message>
        <location filename="Texts.cpp" line="41"/>
        <source>Seconds</source>
        <translation>Sek.</translation>
    </message>
    <message>
        <location filename="Texts.cpp" line="41"/>
        <source>W/E</source>
        <translation>W/E</translation>
    </message>
    <message>
        <location filename="Texts.cpp" line="42"/>
        <source>Distance</source>
        <translation>Strecke</translation>
    </message>
</context>
<context>
    <name>MsgLbl</name>
    <message>
        <location filename="Texts.cpp" line="11"/>
        <source>You must load Plandra before running the add-on.</source>
        <translation>Starten Sie Plandra, bevor Sie das Add-on ausführen.</translation>
    </message>
    <message>
        <location filename="Texts.cpp" line="12"/>
        <source>Plandra not loaded.</source>
        <translation>Plandra ist nicht geladen.</translation>
    </message>
    <message>
        <source>The running Plandra offered a connection that Lotwright does not use.</source>
        <translation>Das laufende Plandra bot eine Verbindung an, die Lotwright nicht verwendet.</translation>
    </message>
    <message>
        <source>Plandra is running but cannot be reached.</source>
        <translation>Plandra läuft, ist aber nicht erreichbar.</translation>
    </message>
    <message>
        <location filename="Texts.cpp" line="13"/>
        <source>Degrees must be from 0 to 90.</source>
        <translation>Die Gradzahl muss von 0 bis 90 reichen.</translation>
    </message>
    <message>
        <location filename="Texts.cpp" line="14"/>
        <source>Minutes must be from 0 to 59.</source>
        <translation>Die Minuten müssen von 0 bis 59 reichen.</translation>
    </message>
    <message>
        <location filename="Texts.cpp" line="15"/>
        <source>Seconds must be from 0 to 59.</source>
        <translation>Die Sekunden müssen von 0 bis 59 reichen.</translation>
    </message>
    <message>
        <location filename="Texts.cpp" line="16"/>
        <source>Required entry.</source>
        <translation>Eingabe erforderlich.</translation>
    </message>
    <message>
        <location filename="Texts.cpp" line="17"/>
        <source>Distance must be greater than 0 and less than 1,000,000.</source>
        <translation>Die Strecke muss größer als 0 und kleiner als 1.000.000 sein.</translation>
    </message>
    <message>
        <location filename="Texts.cpp" line="18"/>
        <source>Direction must be N or S.</source>
        <translation>Die Richtung muss N oder S sein.</translation>
    </message>
    <message>
        <location filename="Texts.cpp" line="19"/>
        <source>There is no active drawing.</source>
        <translation>Es ist keine Zeichnung aktiv.</translation>
    </message>
    <message>
        <location filename="Texts.cpp" line="20"/>
        <source>The stencil was not found.</source>
        <translation>Die Schablone wurde nicht gefunden.</translation>
    </message>
    <message>
        <location filename="Texts.cpp" line="21"/>
        <source>Direction must be W or E.</source>
        <translation>Die Richtung muss W oder E sein.</translation>
    </message>
    <message>
        <location filename="Texts.cpp" line="22"/>
        <source>String must be a valid number.</source>
        <translation>Die Eingabe muss eine gültige Zahl sein.</translation>
    </message>
    <message>
        <location filename="Texts.cpp" line="23"/>
        <source>Minutes and seconds must be 0 if degrees are 90.</source>
        <translation>Minuten und Sekunden müssen 0 sein, wenn die Gradzahl 90 ist.</translation>
    </message>
    <message>
        <location filename="Texts.cpp" line="24"/>
        <source>The outline could not be drawn completely: %1</source>
        <translation>Der Umriss konnte nicht vollständig gezeichnet werden: %1</translation>
    </message>
    <message>
        <location filename="Texts.cpp" line="25"/>
        <source>The help could not be shown: %1</source>
        <translation>Die Hilfe konnte nicht angezeigt werden: %1</translation>
    </message>
    <message>
        <location filename="Texts.cpp" line="26"/>
        <source>Plandra refused a request: %1</source>
        <translation>Plandra hat eine Anfrage abgelehnt: %1</translation>
    </message>
    <message>
        <location filename="Texts.cpp" line="27"/>
        <source>no help is installed for %1</source>
        <translation>für %1 ist keine Hilfe installiert</translation>
    </message>
    <message>
        <source>The tables do not fit the paper beside the parcel at any standard scale: the page was made wider to hold them.</source>
        <translation>Die Tabellen passen bei keinem üblichen Maßstab neben das Flurstück auf das Papier: Die Seite wurde verbreitert, um sie aufzunehmen.</translation>
    </message>
    <message>
        <source>Plandra stopped answering before anything was drawn.</source>
        <translation>Plandra antwortete nicht mehr, bevor etwas gezeichnet war.</translation>
    </message>
    <message>
        <source>Plandra stopped answering while the outline was being drawn. What it drew of the outline is one step in Plandra, which its Undo takes back.</source>
        <translation>Plandra antwortete nicht mehr, während der Umriss gezeichnet wurde. Was es vom Umriss gezeichnet hat, ist ein Schritt in Plandra, den sein Rückgängig zurücknimmt.</translation>
    </message>
    <message>
        <source>The call has no degrees.</source>
        <translation>Der Kurs hat keine Grad.</translation>
    </message>
    <message>
        <source>The call has no distance.</source>
        <translation>Der Kurs hat keine Strecke.</translation>
    </message>
    <message>
        <source>The bearing has more numbers than degrees, minutes and seconds.</source>
        <translation>Die Richtung hat mehr Zahlen als Grad, Minuten und Sekunden.</translation>
    </message>
    <message>
        <source>The bearing has decimals in a part that other parts follow.</source>
        <translation>Die Richtung hat Dezimalstellen in einem Teil, dem weitere Teile folgen.</translation>
    </message>
    <message>
        <source>Distances are read in feet only.</source>
        <translation>Strecken werden nur in Fuß gelesen.</translation>
    </message>
    <message>
        <source>The line holds no call.</source>
        <translation>Die Zeile enthält keinen Kurs.</translation>
    </message>
    <message>
        <source>Nothing was pasted. Line %1 of the text, &quot;%2&quot;: %3</source>
        <translation>Nichts wurde eingefügt. Zeile %1 des Textes, „%2“: %3</translation>
    </message>
    <message>
        <source>Nothing was pasted: %1 parts of the text cannot be read, the first of them:
%2</source>
        <translation>Nichts wurde eingefügt: %1 Teile des Textes können nicht gelesen werden, die ersten davon:
%2</translation>
    </message>
    <message>
        <source>Line %1, &quot;%2&quot;: %3</source>
        <translation>Zeile %1, „%2“: %3</translation>
    </message>
    <message>
        <source>Nothing was drawn. Line %1 is not read, &quot;%2&quot;: %3 Mend its words in the description, type the line, or delete it.</source>
        <translation>Nichts wurde gezeichnet. Linie %1 ist nicht gelesen, „%2“: %3 Berichtigen Sie ihre Worte in der Beschreibung, geben Sie die Linie ein oder löschen Sie sie.</translation>
    </message>
    <message>
        <source>%1 is not a call list. Line %2, &quot;%3&quot;: %4</source>
        <translation>%1 ist keine Kursliste. Zeile %2, „%3“: %4</translation>
    </message>
    <message>
        <source>%1 could not be opened: %2</source>
        <translation>%1 konnte nicht geöffnet werden: %2</translation>
    </message>
    <message>
        <source>%1 could not be saved: %2</source>
        <translation>%1 konnte nicht gespeichert werden: %2</translation>
    </message>
    <message>
        <source>Line %1 is not complete. Complete it or empty it before saving.</source>
        <translation>Zeile %1 ist unvollständig. Vervollständigen oder leeren Sie sie vor dem Speichern.</translation>
    </message>
    <message>
        <source>There is no last call list yet.</source>
        <translation>Es gibt noch keine letzte Kursliste.</translation>
    </message>
    <message>
        <source>The table has no room for that many lines.</source>
        <translation>Die Tabelle hat keinen Platz für so viele Zeilen.</translation>
    </message>
    <message>
        <source>it is not a regular file</source>
        <translation>sie ist keine gewöhnliche Datei</translation>
    </message>
    <message>
        <source>it is larger than a call list the table can hold</source>
        <translation>sie ist größer als eine Kursliste, die die Tabelle fassen kann</translation>
    </message>
    <message>
        <source>it is neither a PNG, TIFF or JPEG image nor a PDF</source>
        <translation>sie ist weder ein PNG-, TIFF- oder JPEG-Bild noch ein PDF</translation>
    </message>
    <message>
        <source>it has more pages or pixels than a scan is read with</source>
        <translation>sie hat mehr Seiten oder Bildpunkte, als ein Scan haben darf</translation>
    </message>
    <message>
        <source>the PDF is locked with a password</source>
        <translation>das PDF ist mit einem Kennwort gesperrt</translation>
    </message>
    <message>
        <source>the text recognizer for English could not be started</source>
        <translation>die Texterkennung für Englisch konnte nicht gestartet werden</translation>
    </message>
    <message>
        <source>The line is not UTF-8 text.</source>
        <translation>Die Zeile ist kein UTF-8-Text.</translation>
    </message>
    <message>
        <source>A number on the line is not finite or is out of range.</source>
        <translation>Eine Zahl der Zeile ist nicht endlich oder liegt außerhalb des Bereichs.</translation>
    </message>
    <message>
        <source>Nothing was pasted: the clipboard holds %1 characters, more than an entry can have (%2).</source>
        <translation>Nichts wurde eingefügt: Die Zwischenablage enthält %1 Zeichen, mehr als ein Eintrag haben kann (%2).</translation>
    </message>
    <message>
        <source>The table holds entries. Replace them with the call list?</source>
        <translation>Die Tabelle enthält Einträge. Durch die Kursliste ersetzen?</translation>
    </message>
    <message>
        <source>%1 gives no calls until its doubtful and unread words are confirmed or mended:</source>
        <translation>%1 ergibt keine Kurse, bis seine zweifelhaften und ungelesenen Wörter bestätigt oder berichtigt sind:</translation>
    </message>
    <message>
        <source>page %1, line %2: &quot;%3&quot; is doubtful: %4</source>
        <translation>Seite %1, Zeile %2: „%3“ ist zweifelhaft: %4</translation>
    </message>
    <message>
        <source>page %1, line %2: &quot;%3&quot; is not read: %4</source>
        <translation>Seite %1, Zeile %2: „%3“ ist nicht gelesen: %4</translation>
    </message>
    <message>
        <source>page %1, line %2: &quot;%3&quot; read as &quot;%4&quot;</source>
        <translation>Seite %1, Zeile %2: „%3“ gelesen als „%4“</translation>
    </message>
    <message>
        <source>A word of the call is in doubt on the scan: confirm it or mend it.</source>
        <translation>Ein Wort des Kurses ist auf dem Scan zweifelhaft: bestätigen oder berichtigen Sie es.</translation>
    </message>
    <message>
        <source>the recognizer is only %1% sure of it</source>
        <translation>die Texterkennung ist sich nur zu %1 % sicher</translation>
    </message>
    <message>
        <source>a letter stands among a number's digits</source>
        <translation>zwischen den Ziffern einer Zahl steht ein Buchstabe</translation>
    </message>
    <message>
        <source>a degree sign may be lost or read as 0</source>
        <translation>ein Gradzeichen fehlt vielleicht oder ist als 0 gelesen</translation>
    </message>
    <message>
        <source>a number may be split in two</source>
        <translation>eine Zahl ist vielleicht in zwei geteilt</translation>
    </message>
    <message>
        <source>The number's points and commas can be read more than one way.</source>
        <translation>Punkte und Kommas der Zahl lassen sich auf mehr als eine Weise lesen.</translation>
    </message>
    <message>
        <source>The text writes its decimals after points and after commas: it cannot be read one way.</source>
        <translation>Der Text schreibt Dezimalstellen nach Punkten und nach Kommas: Er lässt sich nicht auf eine Weise lesen.</translation>
    </message>
    <message>
        <source>The number cannot be held exactly as it is written.</source>
        <translation>Die Zahl lässt sich nicht genau so halten, wie sie geschrieben ist.</translation>
    </message>
    <message>
        <source>A sign stands on the number's digits: they may be other digits than they read.</source>
        <translation>Auf den Ziffern der Zahl steht ein Zeichen: Es können andere Ziffern sein, als sie scheinen.</translation>
    </message>
    <message>
        <source>Chains are not read yet.</source>
        <translation>Ketten (chains) werden noch nicht gelesen.</translation>
    </message>
    <message>
        <source>Rods are not read yet.</source>
        <translation>Ruten (rods) werden noch nicht gelesen.</translation>
    </message>
    <message>
        <source>Varas are not read yet.</source>
        <translation>Varas werden noch nicht gelesen.</translation>
    </message>
    <message>
        <source>Links are not read yet.</source>
        <translation>Glieder (links) werden noch nicht gelesen.</translation>
    </message>
    <message>
        <source>Miles are not read yet.</source>
        <translation>Meilen werden noch nicht gelesen.</translation>
    </message>
    <message>
        <source>Metres are not read yet.</source>
        <translation>Meter werden noch nicht gelesen.</translation>
    </message>
    <message>
        <source>Centimetres are not read yet.</source>
        <translation>Zentimeter werden noch nicht gelesen.</translation>
    </message>
    <message>
        <source>Inches are not read yet.</source>
        <translation>Zoll werden noch nicht gelesen.</translation>
    </message>
    <message>
        <source>Yards are not read yet.</source>
        <translation>Yards werden noch nicht gelesen.</translation>
    </message>
    <message>
        <source>Curves are not read yet.</source>
        <translation>Bögen werden noch nicht gelesen.</translation>
    </message>
    <message>
        <source>Azimuths are not read yet.</source>
        <translation>Azimute werden noch nicht gelesen.</translation>
    </message>
    <message>
        <source>Exceptions from the parcel are not read yet.</source>
        <translation>Ausnahmen vom Grundstück werden noch nicht gelesen.</translation>
    </message>
    <message>
        <source>The text describes more than one parcel: paste one at a time.</source>
        <translation>Der Text beschreibt mehr als ein Grundstück: Fügen Sie eines nach dem anderen ein.</translation>
    </message>
    <message>
        <source>The call has no bearing and distance that can be read.</source>
        <translation>Der Kurs hat keine lesbare Richtung und Strecke.</translation>
    </message>
    <message>
        <source>The call follows a natural line or a road, which has no bearing and distance to draw.</source>
        <translation>Der Kurs folgt einer natürlichen Linie oder einer Straße, die keine Richtung und Strecke zum Zeichnen hat.</translation>
    </message>
    <message>
        <source>The call runs to a line without a distance along it.</source>
        <translation>Der Kurs führt bis zu einer Linie, ohne eine Strecke zu nennen.</translation>
    </message>
    <message>
        <source>The call gives a direction without a distance.</source>
        <translation>Der Kurs nennt eine Richtung ohne Strecke.</translation>
    </message>
    <message>
        <source>Part of the call is not understood.</source>
        <translation>Ein Teil des Kurses wird nicht verstanden.</translation>
    </message>
    <message>
        <source>The words in parentheses are not understood.</source>
        <translation>Die Wörter in Klammern werden nicht verstanden.</translation>
    </message>
    <message>
        <source>The number in parentheses differs from the one before it.</source>
        <translation>Die Zahl in Klammern weicht von der davor ab.</translation>
    </message>
    <message>
        <source>The stated area cannot be read: areas are read in acres, square feet, hectares and square metres.</source>
        <translation>Die angegebene Fläche lässt sich nicht lesen: Flächen werden in Acres, Quadratfuß, Hektar und Quadratmetern gelesen.</translation>
    </message>
    <message>
        <source>The text states more than one area.</source>
        <translation>Der Text gibt mehr als eine Fläche an.</translation>
    </message>
    <message>
        <source>The call turns an angle from the line before it: angles turned are not read yet, give the call's bearing.</source>
        <translation>Der Kurs dreht um einen Winkel gegen die Linie davor: gedrehte Winkel werden noch nicht gelesen, geben Sie die Richtung des Kurses an.</translation>
    </message>
    <message>
        <source>The curve turns neither left nor right.</source>
        <translation>Der Bogen biegt weder nach links noch nach rechts.</translation>
    </message>
    <message>
        <source>The curve needs a radius with its delta, arc or chord, or a delta with its arc or chord.</source>
        <translation>Der Bogen braucht einen Radius mit Zentriwinkel, Bogenlänge oder Sehne, oder einen Zentriwinkel mit Bogenlänge oder Sehne.</translation>
    </message>
    <message>
        <source>Delta must be greater than 0 and less than 360 degrees.</source>
        <translation>Der Zentriwinkel muss größer als 0 und kleiner als 360 Grad sein.</translation>
    </message>
    <message>
        <source>The chord is longer than the curve&apos;s circle is wide.</source>
        <translation>Die Sehne ist länger als der Kreis des Bogens breit ist.</translation>
    </message>
    <message>
        <source>The curve holds words that are not a curve&apos;s data.</source>
        <translation>Der Bogen enthält Wörter, die keine Bogenangaben sind.</translation>
    </message>
    <message>
        <source>The curve&apos;s data where it begins and along it do not agree.</source>
        <translation>Die Angaben des Bogens an seinem Anfang und entlang des Bogens stimmen nicht überein.</translation>
    </message>
    <message>
        <source>Line %1: the curve has no chord or radial bearing, and no line before it to be tangent to.</source>
        <translation>Zeile %1: Der Bogen hat weder Sehnen- noch Radialrichtung und keine Linie davor, an die er tangential anschließen könnte.</translation>
    </message>
    <message>
        <source>Line %1: the arc length %2 does not agree with the curve, whose arc is %3.</source>
        <translation>Zeile %1: Die Bogenlänge %2 stimmt nicht mit dem Bogen überein, dessen Länge %3 ist.</translation>
    </message>
    <message>
        <source>Line %1: the delta %2 does not agree with the curve, whose delta is %3.</source>
        <translation>Zeile %1: Der Zentriwinkel %2 stimmt nicht mit dem Bogen überein, dessen Zentriwinkel %3 ist.</translation>
    </message>
    <message>
        <source>Line %1: the chord %2 does not agree with the curve, whose chord is %3.</source>
        <translation>Zeile %1: Die Sehne %2 stimmt nicht mit dem Bogen überein, dessen Sehne %3 ist.</translation>
    </message>
    <message>
        <source>Line %1: the tangent length %2 does not agree with the curve, whose tangents are %3.</source>
        <translation>Zeile %1: Die Tangentenlänge %2 stimmt nicht mit dem Bogen überein, dessen Tangentenlänge %3 ist.</translation>
    </message>
    <message>
        <source>Line %1: the radial bearing is %2 off the curve&apos;s chord bearing.</source>
        <translation>Zeile %1: Die Radialrichtung weicht um %2 von der Sehnenrichtung des Bogens ab.</translation>
    </message>
    <message>
        <source>Line %1: the curve is said to be tangent, but its start is %2 off the line before it.</source>
        <translation>Zeile %1: Der Bogen soll tangential anschließen, sein Anfang weicht aber um %2 von der Linie davor ab.</translation>
    </message>
    <message>
        <source>Distance must be greater than 0 and less than %1.</source>
        <translation>Die Entfernung muss größer als 0 und kleiner als %1 sein.</translation>
    </message>
    <message>
        <source>An azimuth must be from 0 to less than 360 degrees.</source>
        <translation>Ein Azimut muss von 0 bis unter 360 Grad liegen.</translation>
    </message>
    <message>
        <source>An azimuth has no N/S or W/E: leave the letters empty.</source>
        <translation>Ein Azimut hat kein N/S oder W/O: Lassen Sie die Buchstaben leer.</translation>
    </message>
    <message>
        <source>This unit is not one Lotwright reads.</source>
        <translation>Diese Einheit liest Lotwright nicht.</translation>
    </message>
    <message>
        <source>Directions are read as bearings or as azimuths from north or south.</source>
        <translation>Richtungen werden als Quadrantenrichtungen oder als Azimute von Nord oder Süd gelesen.</translation>
    </message>
    <message>
        <source>The description gives some directions as bearings and some as azimuths.</source>
        <translation>Die Beschreibung gibt manche Richtungen als Quadrantenrichtungen und manche als Azimute an.</translation>
    </message>
    <message>
        <source>The calls go on after the boundary is back at its point of beginning.</source>
        <translation>Die Kurse gehen weiter, nachdem die Grenze wieder an ihrem Anfangspunkt ist.</translation>
    </message>
    <message>
        <source>The calls from the point of commencement reach the point of beginning, but no boundary call follows them.</source>
        <translation>Die Kurse vom Ausgangspunkt erreichen den Anfangspunkt, aber ihnen folgt kein Grenzkurs.</translation>
    </message>
    <message>
        <source>The calls from the point of commencement never reach the point of beginning.</source>
        <translation>Die Kurse vom Ausgangspunkt erreichen den Anfangspunkt nie.</translation>
    </message>
    <message>
        <source>Nothing was pasted: tie calls stand above the boundary&apos;s first line, and these would come below one.</source>
        <translation>Nichts wurde eingefügt: Anschlusskurse stehen über der ersten Grenzzeile, und diese kämen unter eine.</translation>
    </message>
    <message>
        <source>Line %1 cannot be made a tie call while a boundary call stands above it: tie calls stand above the boundary&apos;s first line.</source>
        <translation>Zeile %1 kann kein Anschlusskurs werden, solange ein Grenzkurs über ihr steht: Anschlusskurse stehen über der ersten Grenzzeile.</translation>
    </message>
    <message>
        <source>Line %1 cannot be made a boundary call while a tie call stands below it: tie calls stand above the boundary&apos;s first line.</source>
        <translation>Zeile %1 kann kein Grenzkurs werden, solange ein Anschlusskurs unter ihr steht: Anschlusskurse stehen über der ersten Grenzzeile.</translation>
    </message>
    <message>
        <source>The side of a curve must be L (left) or R (right).</source>
        <translation>Die Seite eines Bogens muss L (links) oder R (rechts) sein.</translation>
    </message>
    <message>
        <source>The radius must be greater than 0 and less than %1.</source>
        <translation>Der Radius muss größer als 0 und kleiner als %1 sein.</translation>
    </message>
    <message>
        <source>The arc length must be greater than 0 and less than %1.</source>
        <translation>Die Bogenlänge muss größer als 0 und kleiner als %1 sein.</translation>
    </message>
    <message>
        <source>The chord must be greater than 0 and less than %1.</source>
        <translation>Die Sehne muss größer als 0 und kleiner als %1 sein.</translation>
    </message>
    <message>
        <source>The chord bearing must be a bearing such as S 45 30 00 E, or RB and the bearing to the centre; empty for a tangent curve.</source>
        <translation>Die Sehnenrichtung muss eine Richtung wie S 45 30 00 E sein, oder RB und die Richtung zum Mittelpunkt; leer bei einem tangentialen Bogen.</translation>
    </message>
    <message>
        <source>The outlines were drawn without a plat sheet: a plat sheet is drawn for a traverse of one outline.</source>
        <translation>Die Umrisse wurden ohne Lageplan gezeichnet: ein Lageplan wird für einen Zug aus einem Umriss gezeichnet.</translation>
    </message>
</context>
<context>
    <name>ReportLbl</name>
    <message>
        <source>&amp;Report...</source>
        <translation>&amp;Bericht...</translation>
    </message>
    <message>
        <source>Lotwright Report</source>
        <translation>Lotwright-Bericht</translation>
    </message>
    <message>
        <source>Survey report</source>
        <translation>Vermessungsbericht</translation>
    </message>
    <message>
        <source>Calls as typed</source>
        <translation>Linien wie eingegeben</translation>
    </message>
    <message>
        <source>Latitudes and departures</source>
        <translation>Breiten und Abweichungen</translation>
    </message>
    <message>
        <source>Closure</source>
        <translation>Schlussfehler</translation>
    </message>
    <message>
        <source>Adjustment</source>
        <translation>Ausgleich</translation>
    </message>
    <message>
        <source>Coordinates</source>
        <translation>Koordinaten</translation>
    </message>
    <message>
        <source>Area</source>
        <translation>Fläche</translation>
    </message>
    <message>
        <source>Outline drawn</source>
        <translation>Gezeichneter Umriss</translation>
    </message>
    <message>
        <source>Description</source>
        <translation>Beschreibung</translation>
    </message>
    <message>
        <source>Description as given</source>
        <translation>Beschreibung wie gegeben</translation>
    </message>
    <message>
        <source>How the tracts meet</source>
        <translation>Wie die Flächen aneinanderstoßen</translation>
    </message>
    <message>
        <source>Line</source>
        <translation>Linie</translation>
    </message>
    <message>
        <source>Bearing</source>
        <translation>Richtung</translation>
    </message>
    <message>
        <source>Distance</source>
        <translation>Länge</translation>
    </message>
    <message>
        <source>Latitude</source>
        <translation>Breite</translation>
    </message>
    <message>
        <source>Departure</source>
        <translation>Abweichung</translation>
    </message>
    <message>
        <source>Corr. lat.</source>
        <translation>Korr. Breite</translation>
    </message>
    <message>
        <source>Corr. dep.</source>
        <translation>Korr. Abw.</translation>
    </message>
    <message>
        <source>Adj. lat.</source>
        <translation>Ausgegl. Breite</translation>
    </message>
    <message>
        <source>Adj. dep.</source>
        <translation>Ausgegl. Abw.</translation>
    </message>
    <message>
        <source>Adj. bearing</source>
        <translation>Ausgegl. Richtung</translation>
    </message>
    <message>
        <source>Adj. distance</source>
        <translation>Ausgegl. Länge</translation>
    </message>
    <message>
        <source>Point</source>
        <translation>Punkt</translation>
    </message>
    <message>
        <source>Northing</source>
        <translation>Hochwert</translation>
    </message>
    <message>
        <source>Easting</source>
        <translation>Rechtswert</translation>
    </message>
    <message>
        <source>Adj. northing</source>
        <translation>Ausgegl. Hochwert</translation>
    </message>
    <message>
        <source>Adj. easting</source>
        <translation>Ausgegl. Rechtswert</translation>
    </message>
    <message>
        <source>%1 (%2)</source>
        <translation>%1 (%2)</translation>
    </message>
    <message>
        <source>Sums</source>
        <translation>Summen</translation>
    </message>
    <message>
        <source>chord; arc %1</source>
        <translation>Sehne; Bogen %1</translation>
    </message>
    <message>
        <source>Error in latitude %1 %3, in departure %2 %3</source>
        <translation>Fehler in der Breite %1 %3, in der Abweichung %2 %3</translation>
    </message>
    <message>
        <source>None</source>
        <translation>Keiner</translation>
    </message>
    <message>
        <source>Compass rule (Bowditch)</source>
        <translation>Kompassregel (Bowditch)</translation>
    </message>
    <message>
        <source>Transit rule</source>
        <translation>Transitregel</translation>
    </message>
    <message>
        <source>No adjustment chosen.</source>
        <translation>Kein Ausgleich gewählt.</translation>
    </message>
    <message>
        <source>Record calls: %1 acres, %2 sq ft</source>
        <translation>Linien wie eingegeben: %1 Acres, %2 sq ft</translation>
    </message>
    <message>
        <source>After adjustment: %1 acres, %2 sq ft</source>
        <translation>Nach dem Ausgleich: %1 Acres, %2 sq ft</translation>
    </message>
    <message>
        <source>The record calls, as typed.</source>
        <translation>Die Linien wie eingegeben.</translation>
    </message>
    <message>
        <source>The adjusted calls (%1).</source>
        <translation>Die ausgeglichenen Linien (%1).</translation>
    </message>
    <message>
        <source>Next Apply: %1</source>
        <translation>Nächstes Anwenden: %1</translation>
    </message>
    <message>
        <source>Point of beginning: N %1 E %2</source>
        <translation>Anfangspunkt: N %1 E %2</translation>
    </message>
    <message>
        <source>No calls.</source>
        <translation>Keine Linien.</translation>
    </message>
    <message>
        <source>&amp;Northing:</source>
        <translation>&amp;Hochwert:</translation>
    </message>
    <message>
        <source>&amp;Easting:</source>
        <translation>&amp;Rechtswert:</translation>
    </message>
    <message>
        <source>Point of beginning</source>
        <translation>Anfangspunkt</translation>
    </message>
    <message>
        <source>Tract %1</source>
        <translation>Fläche %1</translation>
    </message>
    <message>
        <source>Exception %1</source>
        <translation>Ausnahme %1</translation>
    </message>
    <message>
        <source>%1 overlaps %2 by %3</source>
        <translation>%1 überlappt %2 um %3</translation>
    </message>
    <message>
        <source>A gap of %1 lies between %2 and %3</source>
        <translation>Zwischen %2 und %3 liegt eine Lücke von %1</translation>
    </message>
    <message>
        <source>%1 takes %2 %3 from %4, which leaves %5 %3</source>
        <translation>%1 nimmt %2 %3 von %4, es bleiben %5 %3</translation>
    </message>
    <message>
        <source>%1 lies %2 outside %3</source>
        <translation>%1 liegt mit %2 außerhalb von %3</translation>
    </message>
    <message>
        <source>%1 lies in no tract</source>
        <translation>%1 liegt in keiner Fläche</translation>
    </message>
    <message>
        <source>The tracts neither overlap nor leave a gap between them.</source>
        <translation>Die Flächen überlappen sich nicht und lassen keine Lücke zwischen sich.</translation>
    </message>
    <message>
        <source>%1 sq ft</source>
        <translation>%1 Quadratfuß</translation>
    </message>
    <message>
        <source>%1 m²</source>
        <translation>%1 m²</translation>
    </message>
    <message>
        <source>acres</source>
        <translation>Acres</translation>
    </message>
    <message>
        <source>hectares</source>
        <translation>Hektar</translation>
    </message>
    <message>
        <source>Coordinate s&amp;ystem:</source>
        <translation>Koordinaten&amp;system:</translation>
    </message>
    <message>
        <source>To the grid</source>
        <translation>Zum Gitter</translation>
    </message>
    <message>
        <source>Rotation (°, to &amp;grid north):</source>
        <translation>Drehung (°, nach &amp;Gitternord):</translation>
    </message>
    <message>
        <source>Com&amp;bined factor:</source>
        <translation>Kom&amp;binierter Faktor:</translation>
    </message>
    <message>
        <source>the projection&apos;s at the poin&amp;t</source>
        <translation>der Projektion am Pun&amp;kt</translation>
    </message>
    <message>
        <source>A&amp;djustment:</source>
        <translation>A&amp;usgleich:</translation>
    </message>
    <message>
        <source>Draw the adjusted &amp;outline on Apply</source>
        <translation>Beim Anwenden den ausgeglichenen Umriss &amp;zeichnen</translation>
    </message>
    <message>
        <source>Copy</source>
        <translation>Kopieren</translation>
    </message>
    <message>
        <source>&amp;Print...</source>
        <translation>&amp;Drucken...</translation>
    </message>
    <message>
        <source>Print pre&amp;view...</source>
        <translation>&amp;Seitenansicht...</translation>
    </message>
    <message>
        <source>Export PD&amp;F...</source>
        <translation>Als PD&amp;F exportieren...</translation>
    </message>
    <message>
        <source>Export &amp;CSV...</source>
        <translation>Als &amp;CSV exportieren...</translation>
    </message>
    <message>
        <source>E&amp;xport...</source>
        <translation>E&amp;xportieren...</translation>
    </message>
    <message>
        <source>PDF files (*.pdf)</source>
        <translation>PDF-Dateien (*.pdf)</translation>
    </message>
    <message>
        <source>CSV files (*.csv)</source>
        <translation>CSV-Dateien (*.csv)</translation>
    </message>
    <message>
        <source>GIS files (*.gpkg *.geojson *.shp *.kml *.dxf)</source>
        <translation>GIS-Dateien (*.gpkg *.geojson *.shp *.kml *.dxf)</translation>
    </message>
    <message>
        <source>The file %1 could not be written: %2</source>
        <translation>Die Datei %1 konnte nicht geschrieben werden: %2</translation>
    </message>
    <message>
        <source>Prints the report of the call list FILE and ends, without the host and without a window.</source>
        <translation>Gibt den Bericht der Linienliste FILE aus und endet, ohne Host und ohne Fenster.</translation>
    </message>
    <message>
        <source>Prints the text read from the scan FILE, each doubtful word in [[ ]], and ends.</source>
        <translation>Gibt den aus dem Scan FILE gelesenen Text aus, jedes zweifelhafte Wort in [[ ]], und endet.</translation>
    </message>
    <message>
        <source>A call list or a scan to open in the window.</source>
        <translation>Eine Kursliste oder ein Scan, die das Fenster öffnet.</translation>
    </message>
    <message>
        <source>With --report or --export: adjusts by the compass or the transit rule.</source>
        <translation>Mit --report oder --export: gleicht nach der Kompass- oder Transitregel aus.</translation>
    </message>
    <message>
        <source>With --report or --export: the point of beginning as northing,easting (with --crs, in its coordinates).</source>
        <translation>Mit --report oder --export: der Anfangspunkt als Hochwert,Rechtswert (mit --crs in dessen Koordinaten).</translation>
    </message>
    <message>
        <source>With --report: prints the coordinates as CSV instead.</source>
        <translation>Mit --report: gibt stattdessen die Koordinaten als CSV aus.</translation>
    </message>
    <message>
        <source>Writes the parcel of the call list or description FILE into the GIS file OUT (.geojson, .gpkg, .shp, .kml or .dxf) and ends.</source>
        <translation>Schreibt das Flurstück der Linienliste oder Beschreibung FILE in die GIS-Datei OUT (.geojson, .gpkg, .shp, .kml oder .dxf) und endet.</translation>
    </message>
    <message>
        <source>With --export or --batch: the coordinate system, by EPSG code or by name.</source>
        <translation>Mit --export oder --batch: das Koordinatensystem, als EPSG-Code oder mit Namen.</translation>
    </message>
    <message>
        <source>With --export: the point of beginning as longitude,latitude on WGS 84.</source>
        <translation>Mit --export: der Anfangspunkt als Länge,Breite in WGS 84.</translation>
    </message>
    <message>
        <source>With --export: the point given is the point of commencement of the ties.</source>
        <translation>Mit --export: der angegebene Punkt ist der Ausgangspunkt der Anschlusslinien.</translation>
    </message>
    <message>
        <source>With --export: degrees added to every bearing to turn it to grid north.</source>
        <translation>Mit --export: Grad, die zu jeder Richtung addiert werden, um sie nach Gitternord zu drehen.</translation>
    </message>
    <message>
        <source>With --export: the basis of bearings, a line&apos;s bearing in the deed and on the grid (&quot;N 89 59 0 W=N 89 58 12 W&quot;), which turns every bearing as it turns that line&apos;s.</source>
        <translation>Mit --export: die Richtungsgrundlage, die Richtung einer Linie in der Urkunde und im Gitter („N 89 59 0 W=N 89 58 12 W“), die jede Richtung so dreht wie die dieser Linie.</translation>
    </message>
    <message>
        <source>With --export: the combined factor from ground to grid, or &quot;point&quot; for the projection&apos;s at the point.</source>
        <translation>Mit --export: der kombinierte Faktor vom Gelände zum Gitter, oder „point“ für den der Projektion am Punkt.</translation>
    </message>
    <message>
        <source>With --export or --batch: how far a chord may stand off its arc where the format has no curves.</source>
        <translation>Mit --export oder --batch: wie weit eine Sehne von ihrem Bogen abstehen darf, wo das Format keine Bögen kennt.</translation>
    </message>
    <message>
        <source>Reads every description of the CSV file IN (columns id, text, and pob, crs, unit if wanted) into the file --out names, and ends.</source>
        <translation>Liest jede Beschreibung der CSV-Datei IN (Spalten id, text und nach Wunsch pob, crs, unit) in die Datei, die --out nennt, und endet.</translation>
    </message>
    <message>
        <source>With --batch: the GIS file to write.</source>
        <translation>Mit --batch: die zu schreibende GIS-Datei.</translation>
    </message>
    <message>
        <source>The adjustment must be compass or transit, not %1.</source>
        <translation>Der Ausgleich muss compass oder transit sein, nicht %1.</translation>
    </message>
    <message>
        <source>The point of beginning must be two numbers, northing,easting, not %1.</source>
        <translation>Der Anfangspunkt muss aus zwei Zahlen bestehen, Hochwert,Rechtswert, nicht %1.</translation>
    </message>
    <message>
        <source>%1 cannot be read. Line %2, %3: %4</source>
        <translation>%1 kann nicht gelesen werden. Zeile %2, %3: %4</translation>
    </message>
    <message>
        <source>%1 is no GIS file Lotwright writes: its name must end in .geojson, .gpkg, .shp, .kml or .dxf.</source>
        <translation>%1 ist keine GIS-Datei, die Lotwright schreibt: ihr Name muss auf .geojson, .gpkg, .shp, .kml oder .dxf enden.</translation>
    </message>
    <message>
        <source>--export needs the one call list or description to write.</source>
        <translation>--export braucht die eine Linienliste oder Beschreibung, die geschrieben werden soll.</translation>
    </message>
    <message>
        <source>PROJ knows no coordinate system %1.</source>
        <translation>PROJ kennt kein Koordinatensystem %1.</translation>
    </message>
    <message>
        <source>%1 names several coordinate systems: %2.</source>
        <translation>%1 benennt mehrere Koordinatensysteme: %2.</translation>
    </message>
    <message>
        <source>%1 is not a projected coordinate system.</source>
        <translation>%1 ist kein projiziertes Koordinatensystem.</translation>
    </message>
    <message>
        <source>The point must be two numbers in degrees, longitude,latitude, not %1.</source>
        <translation>Der Punkt muss aus zwei Zahlen in Grad bestehen, Länge,Breite, nicht %1.</translation>
    </message>
    <message>
        <source>Give the point either as northing,easting or as longitude,latitude, not both.</source>
        <translation>Geben Sie den Punkt entweder als Hochwert,Rechtswert oder als Länge,Breite an, nicht beides.</translation>
    </message>
    <message>
        <source>The rotation must be a number of degrees, not %1.</source>
        <translation>Die Drehung muss eine Zahl von Grad sein, nicht %1.</translation>
    </message>
    <message>
        <source>The basis of bearings must be two bearings, the deed&apos;s and the grid&apos;s, with = between them and no --rotate beside it, not %1.</source>
        <translation>Die Richtungsgrundlage muss aus zwei Richtungen bestehen, der der Urkunde und der des Gitters, mit = dazwischen und ohne --rotate daneben, nicht %1.</translation>
    </message>
    <message>
        <source>The combined factor must be a number near 1 or &quot;point&quot;, not %1.</source>
        <translation>Der kombinierte Faktor muss eine Zahl nahe 1 oder „point“ sein, nicht %1.</translation>
    </message>
    <message>
        <source>The chord tolerance must be a number above 0, not %1.</source>
        <translation>Die Sehnentoleranz muss eine Zahl über 0 sein, nicht %1.</translation>
    </message>
    <message>
        <source>The projection gives no scale factor at the point.</source>
        <translation>Die Projektion gibt am Punkt keinen Maßstabsfaktor.</translation>
    </message>
    <message>
        <source>The point lies outside the coordinate system&apos;s projection.</source>
        <translation>Der Punkt liegt außerhalb der Projektion des Koordinatensystems.</translation>
    </message>
    <message>
        <source>GeoJSON and KML hold longitudes and latitudes: give a coordinate system, or the point as longitude,latitude.</source>
        <translation>GeoJSON und KML enthalten Längen und Breiten: Geben Sie ein Koordinatensystem an oder den Punkt als Länge,Breite.</translation>
    </message>
    <message>
        <source>--batch and --out go together.</source>
        <translation>--batch und --out gehören zusammen.</translation>
    </message>
    <message>
        <source>--%1 is read only with --export.</source>
        <translation>--%1 gilt nur mit --export.</translation>
    </message>
    <message>
        <source>it has no columns id and text</source>
        <translation>sie hat keine Spalten id und text</translation>
    </message>
    <message>
        <source>it is no CSV file</source>
        <translation>sie ist keine CSV-Datei</translation>
    </message>
    <message>
        <source>%1 of %2 deeds read</source>
        <translation>%1 von %2 Urkunden gelesen</translation>
    </message>
    <message>
        <source>A deed in a coordinate system needs its point of beginning.</source>
        <translation>Eine Urkunde in einem Koordinatensystem braucht ihren Anfangspunkt.</translation>
    </message>
    <message>
        <source>Lotwright reads no unit %1.</source>
        <translation>Lotwright liest keine Einheit %1.</translation>
    </message>
    <message>
        <source>--%1 is read only with --report.</source>
        <translation>--%1 gilt nur mit --report.</translation>
    </message>
    <message>
        <source>With --export and --factor point: the ground&apos;s height above the ellipsoid at the point, in the system&apos;s unit, whose elevation factor the combined factor takes in.</source>
        <translation>Mit --export und --factor point: die Höhe des Geländes über dem Ellipsoid am Punkt, in der Einheit des Systems, deren Höhenfaktor der kombinierte Faktor einschließt.</translation>
    </message>
    <message>
        <source>The elevation must be a height of ground in the system&apos;s unit, not %1.</source>
        <translation>Die Höhe muss eine Geländehöhe in der Einheit des Systems sein, nicht %1.</translation>
    </message>
    <message>
        <source>Ellipsoid &amp;height:</source>
        <translation>E&amp;llipsoidhöhe:</translation>
    </message>
</context>
</TS>
