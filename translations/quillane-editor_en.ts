<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en" sourcelanguage="ja_JP">
<context>
    <name>Palette</name>
    <message>
        <source>葉</source>
        <translation>Leaf</translation>
    </message>
    <message>
        <source>ゴール</source>
        <translation>Goal</translation>
    </message>
    <message>
        <source>敵</source>
        <translation>Enemies</translation>
    </message>
    <message>
        <source>緑の敵</source>
        <translation>Green enemy</translation>
    </message>
    <message>
        <source>黄の敵</source>
        <translation>Yellow enemy</translation>
    </message>
    <message>
        <source>赤の敵</source>
        <translation>Red enemy</translation>
    </message>
    <message>
        <source>水色ガラス</source>
        <translation>Cyan glass</translation>
    </message>
    <message>
        <source>青い穴</source>
        <translation>Blue pit</translation>
    </message>
    <message>
        <source>青い穴(影)</source>
        <translation>Blue pit (shaded)</translation>
    </message>
    <message>
        <source>白タイル1</source>
        <translation>White tile 1</translation>
    </message>
    <message>
        <source>白タイル2</source>
        <translation>White tile 2</translation>
    </message>
    <message>
        <source>無地</source>
        <translation>Blank</translation>
    </message>
    <message>
        <source>花</source>
        <translation>Blossom</translation>
    </message>
    <message>
        <source>白鳥</source>
        <translation>Swan</translation>
    </message>
    <message>
        <source>波</source>
        <translation>Waves</translation>
    </message>
    <message>
        <source>三日月</source>
        <translation>Crescent</translation>
    </message>
    <message>
        <source>灰色の板</source>
        <translation>Grey plate</translation>
    </message>
    <message>
        <source>緑の穴</source>
        <translation>Green pit</translation>
    </message>
    <message>
        <source>緑の穴(影)</source>
        <translation>Green pit (shaded)</translation>
    </message>
    <message>
        <source>白タイル3</source>
        <translation>White tile 3</translation>
    </message>
    <message>
        <source>白タイル4</source>
        <translation>White tile 4</translation>
    </message>
    <message>
        <source>遅い!!!</source>
        <translation>Slow !!!</translation>
    </message>
    <message>
        <source>遅い!!</source>
        <translation>Slow !!</translation>
    </message>
    <message>
        <source>遅い!</source>
        <translation>Slow !</translation>
    </message>
    <message>
        <source>速い!</source>
        <translation>Fast !</translation>
    </message>
    <message>
        <source>速い!!</source>
        <translation>Fast !!</translation>
    </message>
    <message>
        <source>速い!!!</source>
        <translation>Fast !!!</translation>
    </message>
    <message>
        <source>黄のつぼ</source>
        <translation>Yellow jar</translation>
    </message>
    <message>
        <source>緑のつぼ</source>
        <translation>Green jar</translation>
    </message>
    <message>
        <source>赤のつぼ</source>
        <translation>Red jar</translation>
    </message>
    <message>
        <source>灰色ガラス</source>
        <translation>Grey glass</translation>
    </message>
    <message>
        <source>赤い穴</source>
        <translation>Red pit</translation>
    </message>
    <message>
        <source>赤い穴(影)</source>
        <translation>Red pit (shaded)</translation>
    </message>
    <message>
        <source>白タイル5</source>
        <translation>White tile 5</translation>
    </message>
    <message>
        <source>白タイル6</source>
        <translation>White tile 6</translation>
    </message>
    <message>
        <source>水色の反転</source>
        <translation>Cyan reverse</translation>
    </message>
    <message>
        <source>赤の反転</source>
        <translation>Red reverse</translation>
    </message>
    <message>
        <source>緑の反転</source>
        <translation>Green reverse</translation>
    </message>
    <message>
        <source>灰色の反転</source>
        <translation>Grey reverse</translation>
    </message>
    <message>
        <source>黄の反転</source>
        <translation>Yellow reverse</translation>
    </message>
    <message>
        <source>無地2</source>
        <translation>Blank 2</translation>
    </message>
    <message>
        <source>ハート</source>
        <translation>Heart</translation>
    </message>
    <message>
        <source>音符</source>
        <translation>Note</translation>
    </message>
    <message>
        <source>笑顔</source>
        <translation>Smile</translation>
    </message>
    <message>
        <source>泣き顔</source>
        <translation>Tears</translation>
    </message>
    <message>
        <source>黒</source>
        <translation>Black</translation>
    </message>
    <message>
        <source>空</source>
        <translation>Empty</translation>
    </message>
    <message>
        <source>コード %1</source>
        <translation>Code %1</translation>
    </message>
    <message>
        <source>水色上</source>
        <translation>Cyan up</translation>
    </message>
    <message>
        <source>水色左</source>
        <translation>Cyan left</translation>
    </message>
    <message>
        <source>水色下</source>
        <translation>Cyan down</translation>
    </message>
    <message>
        <source>水色右</source>
        <translation>Cyan right</translation>
    </message>
    <message>
        <source>灰色上</source>
        <translation>Grey up</translation>
    </message>
    <message>
        <source>灰色左</source>
        <translation>Grey left</translation>
    </message>
    <message>
        <source>灰色下</source>
        <translation>Grey down</translation>
    </message>
    <message>
        <source>灰色右</source>
        <translation>Grey right</translation>
    </message>
    <message>
        <source>スタート上</source>
        <translation>Start up</translation>
    </message>
    <message>
        <source>スタート左</source>
        <translation>Start left</translation>
    </message>
    <message>
        <source>スタート下</source>
        <translation>Start down</translation>
    </message>
    <message>
        <source>スタート右</source>
        <translation>Start right</translation>
    </message>
    <message>
        <source>赤上</source>
        <translation>Red up</translation>
    </message>
    <message>
        <source>赤左</source>
        <translation>Red left</translation>
    </message>
    <message>
        <source>赤下</source>
        <translation>Red down</translation>
    </message>
    <message>
        <source>赤右</source>
        <translation>Red right</translation>
    </message>
    <message>
        <source>赤枠上</source>
        <translation>Red framed up</translation>
    </message>
    <message>
        <source>赤枠左</source>
        <translation>Red framed left</translation>
    </message>
    <message>
        <source>赤枠下</source>
        <translation>Red framed down</translation>
    </message>
    <message>
        <source>赤枠右</source>
        <translation>Red framed right</translation>
    </message>
    <message>
        <source>緑上</source>
        <translation>Green up</translation>
    </message>
    <message>
        <source>緑左</source>
        <translation>Green left</translation>
    </message>
    <message>
        <source>緑下</source>
        <translation>Green down</translation>
    </message>
    <message>
        <source>緑右</source>
        <translation>Green right</translation>
    </message>
    <message>
        <source>緑枠上</source>
        <translation>Green framed up</translation>
    </message>
    <message>
        <source>緑枠左</source>
        <translation>Green framed left</translation>
    </message>
    <message>
        <source>緑枠下</source>
        <translation>Green framed down</translation>
    </message>
    <message>
        <source>緑枠右</source>
        <translation>Green framed right</translation>
    </message>
</context>
<context>
    <name>PanelKind</name>
    <message>
        <source>床</source>
        <translation>Floors</translation>
    </message>
    <message>
        <source>無地</source>
        <translation>Blank panels</translation>
    </message>
    <message>
        <source>スタートの矢印</source>
        <translation>Start arrows</translation>
    </message>
    <message>
        <source>水色の矢印</source>
        <translation>Cyan arrows</translation>
    </message>
    <message>
        <source>灰色の矢印</source>
        <translation>Grey arrows</translation>
    </message>
    <message>
        <source>赤の矢印</source>
        <translation>Red arrows</translation>
    </message>
    <message>
        <source>緑の矢印</source>
        <translation>Green arrows</translation>
    </message>
    <message>
        <source>赤枠の矢印</source>
        <translation>Red framed arrows</translation>
    </message>
    <message>
        <source>緑枠の矢印</source>
        <translation>Green framed arrows</translation>
    </message>
    <message>
        <source>青い穴</source>
        <translation>Blue pits</translation>
    </message>
    <message>
        <source>緑の穴</source>
        <translation>Green pits</translation>
    </message>
    <message>
        <source>赤い穴</source>
        <translation>Red pits</translation>
    </message>
    <message>
        <source>シンボル</source>
        <translation>Symbols</translation>
    </message>
    <message>
        <source>ゴール</source>
        <translation>Goal</translation>
    </message>
    <message>
        <source>つぼ</source>
        <translation>Jars</translation>
    </message>
    <message>
        <source>葉</source>
        <translation>Leaves</translation>
    </message>
    <message>
        <source>遅くするパネル</source>
        <translation>Slow panels</translation>
    </message>
    <message>
        <source>速くするパネル</source>
        <translation>Fast panels</translation>
    </message>
    <message>
        <source>反転パネル</source>
        <translation>Reverse panels</translation>
    </message>
    <message>
        <source>白いタイルと絵</source>
        <translation>White tiles and pictures</translation>
    </message>
    <message>
        <source>看板</source>
        <translation>Banner tiles</translation>
    </message>
    <message>
        <source>絵のないコード</source>
        <translation>Codes without a tile</translation>
    </message>
</context>
<context>
    <name>quillane::editor::EditorWindow</name>
    <message>
        <source>ステージエディタ</source>
        <translation>Stage Editor</translation>
    </message>
    <message>
        <source>名前を付けて保存</source>
        <translation>Save As</translation>
    </message>
    <message>
        <source>開く</source>
        <translation>Open</translation>
    </message>
    <message>
        <source>中止</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>左ボタン: 塗る・敵を置いて動かす&#x3000;右ボタン: パネルを拾う・敵を消す</source>
        <translation>Left button: paint, place and move enemies   Right button: pick a panel, remove an enemy</translation>
    </message>
    <message>
        <source>ステージ</source>
        <translation>Stage</translation>
    </message>
    <message>
        <source> 秒</source>
        <translation> s</translation>
    </message>
    <message>
        <source>制限なし</source>
        <translation>No limit</translation>
    </message>
    <message>
        <source>制限時間</source>
        <translation>Time limit</translation>
    </message>
    <message>
        <source>作者</source>
        <translation>Designer</translation>
    </message>
    <message>
        <source>コメント</source>
        <translation>Comment</translation>
    </message>
    <message>
        <source>敵 (最大10)</source>
        <translation>Enemies (up to 10)</translation>
    </message>
    <message>
        <source>種類</source>
        <translation>Kind</translation>
    </message>
    <message>
        <source>位置</source>
        <translation>Cell</translation>
    </message>
    <message>
        <source>チェック</source>
        <translation>Checks</translation>
    </message>
    <message>
        <source>やり直す</source>
        <translation>Restart</translation>
    </message>
    <message>
        <source>編集に戻る (Esc)</source>
        <translation>Back to editing (Esc)</translation>
    </message>
    <message>
        <source>コード %1</source>
        <translation>Code %1</translation>
    </message>
    <message>
        <source>敵の種類 %1</source>
        <translation>Enemy kind %1</translation>
    </message>
    <message>
        <source>ファイル(&amp;F)</source>
        <translation>&amp;File</translation>
    </message>
    <message>
        <source>新規(&amp;N)</source>
        <translation>&amp;New</translation>
    </message>
    <message>
        <source>開く(&amp;O)...</source>
        <translation>&amp;Open...</translation>
    </message>
    <message>
        <source>Quillaneステージファイル (*.qst);;Quillaneリプレイファイル (*.qrp)</source>
        <translation>Quillane stage files (*.qst);;Quillane replay files (*.qrp)</translation>
    </message>
    <message>
        <source>保存(&amp;S)</source>
        <translation>&amp;Save</translation>
    </message>
    <message>
        <source>名前を付けて保存(&amp;A)...</source>
        <translation>Save &amp;As...</translation>
    </message>
    <message>
        <source>証明を保存(&amp;P)...</source>
        <translation>Save &amp;Proof...</translation>
    </message>
    <message>
        <source>Quillaneリプレイファイル (*.qrp)</source>
        <translation>Quillane replay files (*.qrp)</translation>
    </message>
    <message>
        <source>終了(&amp;X)</source>
        <translation>E&amp;xit</translation>
    </message>
    <message>
        <source>編集(&amp;E)</source>
        <translation>&amp;Edit</translation>
    </message>
    <message>
        <source>元に戻す</source>
        <translation>Undo</translation>
    </message>
    <message>
        <source>やり直し</source>
        <translation>Redo</translation>
    </message>
    <message>
        <source>ステージ(&amp;S)</source>
        <translation>&amp;Stage</translation>
    </message>
    <message>
        <source>テストプレイ(&amp;T)</source>
        <translation>&amp;Test Play</translation>
    </message>
    <message>
        <source>クリアできるか証明(&amp;P)</source>
        <translation>&amp;Prove Clearable</translation>
    </message>
    <message>
        <source>証明を再生(&amp;W)</source>
        <translation>&amp;Watch Proof</translation>
    </message>
    <message>
        <source>表示(&amp;V)</source>
        <translation>&amp;View</translation>
    </message>
    <message>
        <source>%1倍(&amp;%1)</source>
        <translation>&amp;%1x</translation>
    </message>
    <message>
        <source>ヘルプ(&amp;H)</source>
        <translation>&amp;Help</translation>
    </message>
    <message>
        <source>種類 %1</source>
        <translation>Kind %1</translation>
    </message>
    <message>
        <source>削除</source>
        <translation>Remove</translation>
    </message>
    <message>
        <source>問題は見つかりません</source>
        <translation>No problems found</translation>
    </message>
    <message>
        <source>無題</source>
        <translation>Untitled</translation>
    </message>
    <message>
        <source>%1[*] - Quillane ステージエディタ</source>
        <translation>%1[*] - Quillane Stage Editor</translation>
    </message>
    <message>
        <source>敵は10体までです。</source>
        <translation>A stage holds at most ten enemies.</translation>
    </message>
    <message>
        <source>敵を置く</source>
        <translation>Place enemy</translation>
    </message>
    <message>
        <source>敵を動かす</source>
        <translation>Move enemy</translation>
    </message>
    <message>
        <source>パネルを塗る</source>
        <translation>Paint panels</translation>
    </message>
    <message>
        <source>作者名は24バイトまでです (%1バイトになります)。</source>
        <translation>The designer may take 24 bytes (this would take %1).</translation>
    </message>
    <message>
        <source>作者名にコードページ932で表せない文字があります。</source>
        <translation>The designer holds a character that code page 932 cannot write.</translation>
    </message>
    <message>
        <source>作者名</source>
        <translation>Designer</translation>
    </message>
    <message>
        <source>コメントは48バイトまでです (%1バイトになります)。</source>
        <translation>The comment may take 48 bytes (this would take %1).</translation>
    </message>
    <message>
        <source>コメントにコードページ932で表せない文字があります。</source>
        <translation>The comment holds a character that code page 932 cannot write.</translation>
    </message>
    <message>
        <source>敵の種類</source>
        <translation>Enemy kind</translation>
    </message>
    <message>
        <source>敵を消す</source>
        <translation>Remove enemy</translation>
    </message>
    <message>
        <source>ファイルを読み込めません:
%1</source>
        <translation>Cannot read the file:
%1</translation>
    </message>
    <message>
        <source>保存できません:
%1
%2</source>
        <translation>Cannot save:
%1
%2</translation>
    </message>
    <message>
        <source>保存しました: %1</source>
        <translation>Saved: %1</translation>
    </message>
    <message>
        <source>証明のリプレイもステージの隣に保存しますか？
%1</source>
        <translation>Save the proof replay beside the stage too?
%1</translation>
    </message>
    <message>
        <source>Quillaneステージファイル (*.qst)</source>
        <translation>Quillane stage files (*.qst)</translation>
    </message>
    <message>
        <source>証明を保存しました: %1</source>
        <translation>Proof saved: %1</translation>
    </message>
    <message>
        <source>ステージは変更されています。保存しますか？</source>
        <translation>The stage has changed. Save it?</translation>
    </message>
    <message>
        <source>テストプレイを始められません:
%1</source>
        <translation>Cannot start the test play:
%1</translation>
    </message>
    <message>
        <source>証明の再生中</source>
        <translation>Watching the proof</translation>
    </message>
    <message>
        <source>テストプレイ中 (保存されていないステージ)</source>
        <translation>Test play (the stage as it stands, unsaved)</translation>
    </message>
    <message>
        <source>クリアしました。このプレイをステージの証明として残しますか？</source>
        <translation>Cleared. Keep this play as the stage&apos;s proof?</translation>
    </message>
    <message>
        <source>証明を残しました (残り %1 秒)</source>
        <translation>Proof kept (%1 s left)</translation>
    </message>
    <message>
        <source>証明を探しています...</source>
        <translation>Looking for a proof...</translation>
    </message>
    <message>
        <source>証明を中止しました</source>
        <translation>Proof cancelled</translation>
    </message>
    <message>
        <source>クリアできる手順は見つかりませんでした (%1 ノード)</source>
        <translation>No clearing play found (%1 nodes)</translation>
    </message>
    <message>
        <source>クリアできます: クリック %1 回, 残り %2 秒</source>
        <translation>Clearable: %1 clicks, %2 s left</translation>
    </message>
    <message>
        <source>証明の間にステージが変わりました。もう一度証明してください</source>
        <translation>The stage changed while it was being proved; prove it again</translation>
    </message>
    <message>
        <source>クリアできる手順が見つかりました。再生しますか？</source>
        <translation>A clearing play was found. Watch it?</translation>
    </message>
</context>
</TS>
