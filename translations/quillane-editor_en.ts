<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en" sourcelanguage="ja_JP">
<context>
    <name>Palette</name>
    <message>
        <location filename="../src/editor/EditorWindow.cpp" line="95"/>
        <source>床</source>
        <translation>Floors</translation>
    </message>
    <message>
        <location filename="../src/editor/EditorWindow.cpp" line="96"/>
        <source>水色の矢印</source>
        <translation>Cyan arrows</translation>
    </message>
    <message>
        <location filename="../src/editor/EditorWindow.cpp" line="97"/>
        <source>灰色の矢印</source>
        <translation>Grey arrows</translation>
    </message>
    <message>
        <location filename="../src/editor/EditorWindow.cpp" line="98"/>
        <source>赤の矢印</source>
        <translation>Red arrows</translation>
    </message>
    <message>
        <location filename="../src/editor/EditorWindow.cpp" line="99"/>
        <source>緑の矢印</source>
        <translation>Green arrows</translation>
    </message>
    <message>
        <location filename="../src/editor/EditorWindow.cpp" line="100"/>
        <source>枠付きの矢印</source>
        <translation>Framed arrows</translation>
    </message>
    <message>
        <location filename="../src/editor/EditorWindow.cpp" line="101"/>
        <source>スタートの矢印</source>
        <translation>Start arrows</translation>
    </message>
    <message>
        <location filename="../src/editor/EditorWindow.cpp" line="102"/>
        <source>穴</source>
        <translation>Pits</translation>
    </message>
    <message>
        <location filename="../src/editor/EditorWindow.cpp" line="103"/>
        <source>速度パネル</source>
        <translation>Speed panels</translation>
    </message>
    <message>
        <location filename="../src/editor/EditorWindow.cpp" line="104"/>
        <source>反転パネル</source>
        <translation>Reverse panels</translation>
    </message>
    <message>
        <location filename="../src/editor/EditorWindow.cpp" line="105"/>
        <source>シンボル</source>
        <translation>Symbols</translation>
    </message>
    <message>
        <location filename="../src/editor/EditorWindow.cpp" line="106"/>
        <source>つぼ</source>
        <translation>Jars</translation>
    </message>
    <message>
        <location filename="../src/editor/EditorWindow.cpp" line="107"/>
        <location filename="../src/editor/EditorWindow.cpp" line="164"/>
        <source>葉</source>
        <translation>Leaf</translation>
    </message>
    <message>
        <location filename="../src/editor/EditorWindow.cpp" line="108"/>
        <location filename="../src/editor/EditorWindow.cpp" line="145"/>
        <source>ゴール</source>
        <translation>Goal</translation>
    </message>
    <message>
        <location filename="../src/editor/EditorWindow.cpp" line="109"/>
        <source>無地と白いタイル</source>
        <translation>Blank and white tiles</translation>
    </message>
    <message>
        <location filename="../src/editor/EditorWindow.cpp" line="110"/>
        <location filename="../src/editor/EditorWindow.cpp" line="127"/>
        <source>敵</source>
        <translation>Enemies</translation>
    </message>
    <message>
        <location filename="../src/editor/EditorWindow.cpp" line="115"/>
        <source>上</source>
        <translation> up</translation>
    </message>
    <message>
        <location filename="../src/editor/EditorWindow.cpp" line="115"/>
        <source>左</source>
        <translation> left</translation>
    </message>
    <message>
        <location filename="../src/editor/EditorWindow.cpp" line="116"/>
        <source>下</source>
        <translation> down</translation>
    </message>
    <message>
        <location filename="../src/editor/EditorWindow.cpp" line="116"/>
        <source>右</source>
        <translation> right</translation>
    </message>
    <message>
        <location filename="../src/editor/EditorWindow.cpp" line="124"/>
        <source>緑の敵</source>
        <translation>Green enemy</translation>
    </message>
    <message>
        <location filename="../src/editor/EditorWindow.cpp" line="125"/>
        <source>黄の敵</source>
        <translation>Yellow enemy</translation>
    </message>
    <message>
        <location filename="../src/editor/EditorWindow.cpp" line="126"/>
        <source>赤の敵</source>
        <translation>Red enemy</translation>
    </message>
    <message>
        <location filename="../src/editor/EditorWindow.cpp" line="131"/>
        <source>水色</source>
        <translation>Cyan</translation>
    </message>
    <message>
        <location filename="../src/editor/EditorWindow.cpp" line="132"/>
        <source>灰色</source>
        <translation>Grey</translation>
    </message>
    <message>
        <location filename="../src/editor/EditorWindow.cpp" line="133"/>
        <source>赤</source>
        <translation>Red</translation>
    </message>
    <message>
        <location filename="../src/editor/EditorWindow.cpp" line="134"/>
        <source>緑</source>
        <translation>Green</translation>
    </message>
    <message>
        <location filename="../src/editor/EditorWindow.cpp" line="135"/>
        <source>赤枠</source>
        <translation>Red framed</translation>
    </message>
    <message>
        <location filename="../src/editor/EditorWindow.cpp" line="136"/>
        <source>緑枠</source>
        <translation>Green framed</translation>
    </message>
    <message>
        <location filename="../src/editor/EditorWindow.cpp" line="137"/>
        <source>スタート</source>
        <translation>Start</translation>
    </message>
    <message>
        <location filename="../src/editor/EditorWindow.cpp" line="139"/>
        <source>水色ガラス</source>
        <translation>Cyan glass</translation>
    </message>
    <message>
        <location filename="../src/editor/EditorWindow.cpp" line="140"/>
        <source>青い穴</source>
        <translation>Blue pit</translation>
    </message>
    <message>
        <location filename="../src/editor/EditorWindow.cpp" line="141"/>
        <source>青い穴(影)</source>
        <translation>Blue pit (shaded)</translation>
    </message>
    <message>
        <location filename="../src/editor/EditorWindow.cpp" line="142"/>
        <source>白タイル1</source>
        <translation>White tile 1</translation>
    </message>
    <message>
        <location filename="../src/editor/EditorWindow.cpp" line="143"/>
        <source>白タイル2</source>
        <translation>White tile 2</translation>
    </message>
    <message>
        <location filename="../src/editor/EditorWindow.cpp" line="144"/>
        <source>無地</source>
        <translation>Blank</translation>
    </message>
    <message>
        <location filename="../src/editor/EditorWindow.cpp" line="146"/>
        <source>花</source>
        <translation>Blossom</translation>
    </message>
    <message>
        <location filename="../src/editor/EditorWindow.cpp" line="147"/>
        <source>白鳥</source>
        <translation>Swan</translation>
    </message>
    <message>
        <location filename="../src/editor/EditorWindow.cpp" line="148"/>
        <source>波</source>
        <translation>Waves</translation>
    </message>
    <message>
        <location filename="../src/editor/EditorWindow.cpp" line="149"/>
        <source>三日月</source>
        <translation>Crescent</translation>
    </message>
    <message>
        <location filename="../src/editor/EditorWindow.cpp" line="150"/>
        <source>灰色の板</source>
        <translation>Grey plate</translation>
    </message>
    <message>
        <location filename="../src/editor/EditorWindow.cpp" line="151"/>
        <source>緑の穴</source>
        <translation>Green pit</translation>
    </message>
    <message>
        <location filename="../src/editor/EditorWindow.cpp" line="152"/>
        <source>緑の穴(影)</source>
        <translation>Green pit (shaded)</translation>
    </message>
    <message>
        <location filename="../src/editor/EditorWindow.cpp" line="153"/>
        <source>白タイル3</source>
        <translation>White tile 3</translation>
    </message>
    <message>
        <location filename="../src/editor/EditorWindow.cpp" line="154"/>
        <source>白タイル4</source>
        <translation>White tile 4</translation>
    </message>
    <message>
        <location filename="../src/editor/EditorWindow.cpp" line="155"/>
        <source>遅い!!!</source>
        <translation>Slow !!!</translation>
    </message>
    <message>
        <location filename="../src/editor/EditorWindow.cpp" line="156"/>
        <source>遅い!!</source>
        <translation>Slow !!</translation>
    </message>
    <message>
        <location filename="../src/editor/EditorWindow.cpp" line="157"/>
        <source>遅い!</source>
        <translation>Slow !</translation>
    </message>
    <message>
        <location filename="../src/editor/EditorWindow.cpp" line="158"/>
        <source>速い!</source>
        <translation>Fast !</translation>
    </message>
    <message>
        <location filename="../src/editor/EditorWindow.cpp" line="159"/>
        <source>速い!!</source>
        <translation>Fast !!</translation>
    </message>
    <message>
        <location filename="../src/editor/EditorWindow.cpp" line="160"/>
        <source>速い!!!</source>
        <translation>Fast !!!</translation>
    </message>
    <message>
        <location filename="../src/editor/EditorWindow.cpp" line="161"/>
        <source>黄のつぼ</source>
        <translation>Yellow jar</translation>
    </message>
    <message>
        <location filename="../src/editor/EditorWindow.cpp" line="162"/>
        <source>緑のつぼ</source>
        <translation>Green jar</translation>
    </message>
    <message>
        <location filename="../src/editor/EditorWindow.cpp" line="163"/>
        <source>赤のつぼ</source>
        <translation>Red jar</translation>
    </message>
    <message>
        <location filename="../src/editor/EditorWindow.cpp" line="165"/>
        <source>灰色ガラス</source>
        <translation>Grey glass</translation>
    </message>
    <message>
        <location filename="../src/editor/EditorWindow.cpp" line="166"/>
        <source>赤い穴</source>
        <translation>Red pit</translation>
    </message>
    <message>
        <location filename="../src/editor/EditorWindow.cpp" line="167"/>
        <source>赤い穴(影)</source>
        <translation>Red pit (shaded)</translation>
    </message>
    <message>
        <location filename="../src/editor/EditorWindow.cpp" line="168"/>
        <source>白タイル5</source>
        <translation>White tile 5</translation>
    </message>
    <message>
        <location filename="../src/editor/EditorWindow.cpp" line="169"/>
        <source>白タイル6</source>
        <translation>White tile 6</translation>
    </message>
    <message>
        <location filename="../src/editor/EditorWindow.cpp" line="170"/>
        <source>水色の反転</source>
        <translation>Cyan reverse</translation>
    </message>
    <message>
        <location filename="../src/editor/EditorWindow.cpp" line="171"/>
        <source>赤の反転</source>
        <translation>Red reverse</translation>
    </message>
    <message>
        <location filename="../src/editor/EditorWindow.cpp" line="172"/>
        <source>緑の反転</source>
        <translation>Green reverse</translation>
    </message>
    <message>
        <location filename="../src/editor/EditorWindow.cpp" line="173"/>
        <source>灰色の反転</source>
        <translation>Grey reverse</translation>
    </message>
    <message>
        <location filename="../src/editor/EditorWindow.cpp" line="174"/>
        <source>黄の反転</source>
        <translation>Yellow reverse</translation>
    </message>
    <message>
        <location filename="../src/editor/EditorWindow.cpp" line="175"/>
        <source>無地2</source>
        <translation>Blank 2</translation>
    </message>
    <message>
        <location filename="../src/editor/EditorWindow.cpp" line="176"/>
        <source>ハート</source>
        <translation>Heart</translation>
    </message>
    <message>
        <location filename="../src/editor/EditorWindow.cpp" line="177"/>
        <source>音符</source>
        <translation>Note</translation>
    </message>
    <message>
        <location filename="../src/editor/EditorWindow.cpp" line="178"/>
        <source>笑顔</source>
        <translation>Smile</translation>
    </message>
    <message>
        <location filename="../src/editor/EditorWindow.cpp" line="179"/>
        <source>泣き顔</source>
        <translation>Tears</translation>
    </message>
    <message>
        <location filename="../src/editor/EditorWindow.cpp" line="180"/>
        <source>黒</source>
        <translation>Black</translation>
    </message>
    <message>
        <location filename="../src/editor/EditorWindow.cpp" line="181"/>
        <source>空</source>
        <translation>Empty</translation>
    </message>
    <message>
        <location filename="../src/editor/EditorWindow.cpp" line="182"/>
        <source>コード %1</source>
        <translation>Code %1</translation>
    </message>
</context>
<context>
    <name>quillane::editor::EditorWindow</name>
    <message>
        <location filename="../src/editor/EditorWindow.cpp" line="299"/>
        <location filename="../src/editor/EditorWindow.cpp" line="302"/>
        <location filename="../src/editor/EditorWindow.cpp" line="307"/>
        <source>ステージエディタ</source>
        <translation>Stage Editor</translation>
    </message>
    <message>
        <location filename="../src/editor/EditorWindow.cpp" line="310"/>
        <source>名前を付けて保存</source>
        <translation>Save As</translation>
    </message>
    <message>
        <location filename="../src/editor/EditorWindow.cpp" line="310"/>
        <source>開く</source>
        <translation>Open</translation>
    </message>
    <message>
        <location filename="../src/editor/EditorWindow.cpp" line="338"/>
        <source>中止</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <location filename="../src/editor/EditorWindow.cpp" line="377"/>
        <source>左ボタン: 塗る・敵を置いて動かす&#x3000;右ボタン: パネルを拾う・敵を消す</source>
        <translation>Left button: paint, place and move enemies   Right button: pick a panel, remove an enemy</translation>
    </message>
    <message>
        <location filename="../src/editor/EditorWindow.cpp" line="395"/>
        <source>ステージ</source>
        <translation>Stage</translation>
    </message>
    <message>
        <location filename="../src/editor/EditorWindow.cpp" line="400"/>
        <source> 秒</source>
        <translation> s</translation>
    </message>
    <message>
        <location filename="../src/editor/EditorWindow.cpp" line="401"/>
        <source>制限なし</source>
        <translation>No limit</translation>
    </message>
    <message>
        <location filename="../src/editor/EditorWindow.cpp" line="403"/>
        <location filename="../src/editor/EditorWindow.cpp" line="786"/>
        <source>制限時間</source>
        <translation>Time limit</translation>
    </message>
    <message>
        <location filename="../src/editor/EditorWindow.cpp" line="411"/>
        <source>作者</source>
        <translation>Designer</translation>
    </message>
    <message>
        <location filename="../src/editor/EditorWindow.cpp" line="419"/>
        <location filename="../src/editor/EditorWindow.cpp" line="775"/>
        <source>コメント</source>
        <translation>Comment</translation>
    </message>
    <message>
        <location filename="../src/editor/EditorWindow.cpp" line="429"/>
        <source>敵 (最大10)</source>
        <translation>Enemies (up to 10)</translation>
    </message>
    <message>
        <location filename="../src/editor/EditorWindow.cpp" line="433"/>
        <source>種類</source>
        <translation>Kind</translation>
    </message>
    <message>
        <location filename="../src/editor/EditorWindow.cpp" line="433"/>
        <source>位置</source>
        <translation>Cell</translation>
    </message>
    <message>
        <location filename="../src/editor/EditorWindow.cpp" line="440"/>
        <source>チェック</source>
        <translation>Checks</translation>
    </message>
    <message>
        <location filename="../src/editor/EditorWindow.cpp" line="462"/>
        <source>やり直す</source>
        <translation>Restart</translation>
    </message>
    <message>
        <location filename="../src/editor/EditorWindow.cpp" line="469"/>
        <source>編集に戻る (Esc)</source>
        <translation>Back to editing (Esc)</translation>
    </message>
    <message>
        <location filename="../src/editor/EditorWindow.cpp" line="492"/>
        <source>コード %1</source>
        <translation>Code %1</translation>
    </message>
    <message>
        <location filename="../src/editor/EditorWindow.cpp" line="492"/>
        <source>敵の種類 %1</source>
        <translation>Enemy kind %1</translation>
    </message>
    <message>
        <location filename="../src/editor/EditorWindow.cpp" line="501"/>
        <source>ファイル(&amp;F)</source>
        <translation>&amp;File</translation>
    </message>
    <message>
        <location filename="../src/editor/EditorWindow.cpp" line="508"/>
        <source>新規(&amp;N)</source>
        <translation>&amp;New</translation>
    </message>
    <message>
        <location filename="../src/editor/EditorWindow.cpp" line="511"/>
        <source>開く(&amp;O)...</source>
        <translation>&amp;Open...</translation>
    </message>
    <message>
        <location filename="../src/editor/EditorWindow.cpp" line="515"/>
        <source>Quillaneステージファイル (*.qst);;Quillaneリプレイファイル (*.qrp)</source>
        <translation>Quillane stage files (*.qst);;Quillane replay files (*.qrp)</translation>
    </message>
    <message>
        <location filename="../src/editor/EditorWindow.cpp" line="518"/>
        <source>保存(&amp;S)</source>
        <translation>&amp;Save</translation>
    </message>
    <message>
        <location filename="../src/editor/EditorWindow.cpp" line="519"/>
        <source>名前を付けて保存(&amp;A)...</source>
        <translation>Save &amp;As...</translation>
    </message>
    <message>
        <location filename="../src/editor/EditorWindow.cpp" line="520"/>
        <source>証明を保存(&amp;P)...</source>
        <translation>Save &amp;Proof...</translation>
    </message>
    <message>
        <location filename="../src/editor/EditorWindow.cpp" line="523"/>
        <source>Quillaneリプレイファイル (*.qrp)</source>
        <translation>Quillane replay files (*.qrp)</translation>
    </message>
    <message>
        <location filename="../src/editor/EditorWindow.cpp" line="527"/>
        <source>終了(&amp;X)</source>
        <translation>E&amp;xit</translation>
    </message>
    <message>
        <location filename="../src/editor/EditorWindow.cpp" line="529"/>
        <source>編集(&amp;E)</source>
        <translation>&amp;Edit</translation>
    </message>
    <message>
        <location filename="../src/editor/EditorWindow.cpp" line="530"/>
        <source>元に戻す</source>
        <translation>Undo</translation>
    </message>
    <message>
        <location filename="../src/editor/EditorWindow.cpp" line="533"/>
        <source>やり直し</source>
        <translation>Redo</translation>
    </message>
    <message>
        <location filename="../src/editor/EditorWindow.cpp" line="537"/>
        <source>ステージ(&amp;S)</source>
        <translation>&amp;Stage</translation>
    </message>
    <message>
        <location filename="../src/editor/EditorWindow.cpp" line="538"/>
        <source>テストプレイ(&amp;T)</source>
        <translation>&amp;Test Play</translation>
    </message>
    <message>
        <location filename="../src/editor/EditorWindow.cpp" line="539"/>
        <source>クリアできるか証明(&amp;P)</source>
        <translation>&amp;Prove Clearable</translation>
    </message>
    <message>
        <location filename="../src/editor/EditorWindow.cpp" line="540"/>
        <source>証明を再生(&amp;W)</source>
        <translation>&amp;Watch Proof</translation>
    </message>
    <message>
        <location filename="../src/editor/EditorWindow.cpp" line="542"/>
        <source>表示(&amp;V)</source>
        <translation>&amp;View</translation>
    </message>
    <message>
        <location filename="../src/editor/EditorWindow.cpp" line="544"/>
        <source>%1倍(&amp;%1)</source>
        <translation>&amp;%1x</translation>
    </message>
    <message>
        <location filename="../src/editor/EditorWindow.cpp" line="550"/>
        <location filename="../src/editor/EditorWindow.cpp" line="551"/>
        <source>ヘルプ(&amp;H)</source>
        <translation>&amp;Help</translation>
    </message>
    <message>
        <location filename="../src/editor/EditorWindow.cpp" line="626"/>
        <source>種類 %1</source>
        <translation>Kind %1</translation>
    </message>
    <message>
        <location filename="../src/editor/EditorWindow.cpp" line="635"/>
        <source>削除</source>
        <translation>Remove</translation>
    </message>
    <message>
        <location filename="../src/editor/EditorWindow.cpp" line="649"/>
        <source>問題は見つかりません</source>
        <translation>No problems found</translation>
    </message>
    <message>
        <location filename="../src/editor/EditorWindow.cpp" line="656"/>
        <source>無題</source>
        <translation>Untitled</translation>
    </message>
    <message>
        <location filename="../src/editor/EditorWindow.cpp" line="657"/>
        <source>%1[*] - Quillane ステージエディタ</source>
        <translation>%1[*] - Quillane Stage Editor</translation>
    </message>
    <message>
        <location filename="../src/editor/EditorWindow.cpp" line="710"/>
        <source>敵は10体までです。</source>
        <translation>A stage holds at most ten enemies.</translation>
    </message>
    <message>
        <location filename="../src/editor/EditorWindow.cpp" line="713"/>
        <source>敵を置く</source>
        <translation>Place enemy</translation>
    </message>
    <message>
        <location filename="../src/editor/EditorWindow.cpp" line="723"/>
        <source>敵を動かす</source>
        <translation>Move enemy</translation>
    </message>
    <message>
        <location filename="../src/editor/EditorWindow.cpp" line="727"/>
        <source>パネルを塗る</source>
        <translation>Paint panels</translation>
    </message>
    <message>
        <location filename="../src/editor/EditorWindow.cpp" line="745"/>
        <source>作者名は24バイトまでです (%1バイトになります)。</source>
        <translation>The designer may take 24 bytes (this would take %1).</translation>
    </message>
    <message>
        <location filename="../src/editor/EditorWindow.cpp" line="746"/>
        <source>作者名にコードページ932で表せない文字があります。</source>
        <translation>The designer holds a character that code page 932 cannot write.</translation>
    </message>
    <message>
        <location filename="../src/editor/EditorWindow.cpp" line="756"/>
        <source>作者名</source>
        <translation>Designer</translation>
    </message>
    <message>
        <location filename="../src/editor/EditorWindow.cpp" line="765"/>
        <source>コメントは48バイトまでです (%1バイトになります)。</source>
        <translation>The comment may take 48 bytes (this would take %1).</translation>
    </message>
    <message>
        <location filename="../src/editor/EditorWindow.cpp" line="766"/>
        <source>コメントにコードページ932で表せない文字があります。</source>
        <translation>The comment holds a character that code page 932 cannot write.</translation>
    </message>
    <message>
        <location filename="../src/editor/EditorWindow.cpp" line="792"/>
        <source>敵の種類</source>
        <translation>Enemy kind</translation>
    </message>
    <message>
        <location filename="../src/editor/EditorWindow.cpp" line="799"/>
        <source>敵を消す</source>
        <translation>Remove enemy</translation>
    </message>
    <message>
        <location filename="../src/editor/EditorWindow.cpp" line="820"/>
        <source>ファイルを読み込めません:
%1</source>
        <translation>Cannot read the file:
%1</translation>
    </message>
    <message>
        <location filename="../src/editor/EditorWindow.cpp" line="854"/>
        <location filename="../src/editor/EditorWindow.cpp" line="884"/>
        <source>保存できません:
%1
%2</source>
        <translation>Cannot save:
%1
%2</translation>
    </message>
    <message>
        <location filename="../src/editor/EditorWindow.cpp" line="860"/>
        <source>保存しました: %1</source>
        <translation>Saved: %1</translation>
    </message>
    <message>
        <location filename="../src/editor/EditorWindow.cpp" line="863"/>
        <source>証明のリプレイもステージの隣に保存しますか？
%1</source>
        <translation>Save the proof replay beside the stage too?
%1</translation>
    </message>
    <message>
        <location filename="../src/editor/EditorWindow.cpp" line="873"/>
        <source>Quillaneステージファイル (*.qst)</source>
        <translation>Quillane stage files (*.qst)</translation>
    </message>
    <message>
        <location filename="../src/editor/EditorWindow.cpp" line="887"/>
        <source>証明を保存しました: %1</source>
        <translation>Proof saved: %1</translation>
    </message>
    <message>
        <location filename="../src/editor/EditorWindow.cpp" line="893"/>
        <source>ステージは変更されています。保存しますか？</source>
        <translation>The stage has changed. Save it?</translation>
    </message>
    <message>
        <location filename="../src/editor/EditorWindow.cpp" line="944"/>
        <source>テストプレイを始められません:
%1</source>
        <translation>Cannot start the test play:
%1</translation>
    </message>
    <message>
        <location filename="../src/editor/EditorWindow.cpp" line="951"/>
        <source>証明の再生中</source>
        <translation>Watching the proof</translation>
    </message>
    <message>
        <location filename="../src/editor/EditorWindow.cpp" line="951"/>
        <source>テストプレイ中 (保存されていないステージ)</source>
        <translation>Test play (the stage as it stands, unsaved)</translation>
    </message>
    <message>
        <location filename="../src/editor/EditorWindow.cpp" line="995"/>
        <source>クリアしました。このプレイをステージの証明として残しますか？</source>
        <translation>Cleared. Keep this play as the stage's proof?</translation>
    </message>
    <message>
        <location filename="../src/editor/EditorWindow.cpp" line="999"/>
        <source>証明を残しました (残り %1 秒)</source>
        <translation>Proof kept (%1 s left)</translation>
    </message>
    <message>
        <location filename="../src/editor/EditorWindow.cpp" line="1020"/>
        <source>証明を探しています...</source>
        <translation>Looking for a proof...</translation>
    </message>
    <message>
        <location filename="../src/editor/EditorWindow.cpp" line="1054"/>
        <source>証明を中止しました</source>
        <translation>Proof cancelled</translation>
    </message>
    <message>
        <location filename="../src/editor/EditorWindow.cpp" line="1056"/>
        <source>クリアできる手順は見つかりませんでした (%1 ノード)</source>
        <translation>No clearing play found (%1 nodes)</translation>
    </message>
    <message>
        <location filename="../src/editor/EditorWindow.cpp" line="1063"/>
        <source>クリアできます: クリック %1 回, 残り %2 秒</source>
        <translation>Clearable: %1 clicks, %2 s left</translation>
    </message>
    <message>
        <location filename="../src/editor/EditorWindow.cpp" line="1066"/>
        <source>証明の間にステージが変わりました。もう一度証明してください</source>
        <translation>The stage changed while it was being proved; prove it again</translation>
    </message>
    <message>
        <location filename="../src/editor/EditorWindow.cpp" line="1072"/>
        <source>クリアできる手順が見つかりました。再生しますか？</source>
        <translation>A clearing play was found. Watch it?</translation>
    </message>
</context>
</TS>
